// The script runner: one section of a configuration script, from the job's StartLine up to
// "END", for a script job or a run of the repeating job.
#include "Commonroutines.h"
#include "TCom.h"

namespace {

// Both loops stop two lines short of the script's end, so the file's last two lines never
// run; a command line taken below that bound always has its number line after it.
bool BelowLineBound(const TCmdParams* job)
{
    return job->StartLine < job->ScriptLines.Count() - 2;
}

// A lone "#" is too short to be a comment.
bool IsComment(const AnsiString& line)
{
    return line.size() >= 2 && line[0] == '#';
}

AnsiString TakeLine(TCmdParams* job)
{
    return job->ScriptLines[job->StartLine++];
}

// The line after every command line must hold a whole number; it is otherwise unused.
bool TakeNumberLine(TCmdParams* job)
{
    const AnsiString line = TakeLine(job);
    try {
        StrToInt(line);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// A script error at the line just taken: StartLine is then its 1-based number.
bool FailOnLine(TCmdParams* job, int lineNumber)
{
    job->ErrorText = "Error on line " + IntToStr(lineNumber);
    job->Command = jrError;
    return false;
}

bool FailOnLastLine(TCmdParams* job)
{
    return FailOnLine(job, job->StartLine);
}

} // namespace

bool TCom::RunScript(TCmdParams* job)
{
    // A start before the first line names no line of the script (the window never sets
    // one): the section fails at once, naming the line it was asked to start at.
    if (job->StartLine < 0)
        return FailOnLine(job, job->StartLine + 1);

    while (BelowLineBound(job)) {
        const AnsiString line = TakeLine(job);
        job->CommandText = line;
        Log(line);

        if (line.empty())
            continue;
        if (line == "END")
            break;
        if (IsComment(line))
            continue;
        if (IsHexLine(line)) {
            if (!TakeNumberLine(job))
                return FailOnLastLine(job);
            job->Command = ccGeneralCommand;
            BuildFrame(job);
            if (Transact(job) != exOk)
                return false;
        } else if (line == "READ_ITEM") {
            job->Command = ccReadBuffer;
            BuildFrame(job);
            if (Transact(job) != exOk)
                return false;
        } else if (line == "CLEAR_GRID") {
            ClearGrid(job->GridMode);
        } else if (line == "SUB") {
            if (!RunSub(job))
                return false;
        } else {
            return FailOnLastLine(job);
        }
    }
    job->Command = jrScriptOk;
    return true;
}

bool TCom::RunSub(TCmdParams* job)
{
    // Until the block's first command line, CommandText still holds the "SUB" line itself.
    // An insertion line there, or an end of the block with no command, is a script error:
    // nothing is made of the "SUB" text and nothing is sent.
    bool haveCommand = false;

    while (BelowLineBound(job)) {
        const AnsiString line = TakeLine(job);
        Log(line);

        if (line.empty())
            continue;
        if (line == "SUBEND")
            break;
        if (IsComment(line)) {
            Log(line);
            continue;
        }
        if (IsHexLine(line)) {
            job->CommandText = line;
            haveCommand = true;
            if (!TakeNumberLine(job))
                return FailOnLastLine(job);
            continue;
        }
        const auto blank = line.find(' ');
        if (blank == AnsiString::npos || !haveCommand ||
            !InsertParameter(job, line, line.substr(0, blank)))
            return FailOnLastLine(job);
    }
    if (!haveCommand)
        return FailOnLastLine(job);

    job->Command = ccGeneralCommand;
    BuildFrame(job);
    return Transact(job) == exOk;
}
