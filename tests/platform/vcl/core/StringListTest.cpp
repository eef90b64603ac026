/*
 * Tests TStringList. LoadFromFile splits a file's bytes into lines and replaces the list, or
 * throws EFOpenError and keeps the list as it was. IndexOf matches whole strings without regard to
 * case, and indexing outside 0 to Count - 1 throws EStringListError. File cases write into the
 * TempFolderTest folder through Write and load the path it returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes.h"
#include "TempFolderTest.h"

namespace {

using StringListFile = TempFolderTest;

struct Split {
    std::string content;
    std::vector<std::string> lines;
};

class StringListSplits : public StringListFile, public testing::WithParamInterface<Split> {};

TEST_P(StringListSplits, AtCrLfAndCrLf)
{
    TStringList list;
    list.LoadFromFile(Write("lines.txt", GetParam().content));
    EXPECT_EQ(list.Lines(), GetParam().lines);
    EXPECT_EQ(list.Count(), static_cast<int>(GetParam().lines.size()));
}

// A line ends at CR LF, at LF or at a lone CR, and a final break adds no empty line. So "a\n\n"
// gives "a" and "", LF then CR counts as two breaks, and CR before CR LF leaves an empty line
// between. Spaces, tabs and NUL bytes stay in the line.
INSTANTIATE_TEST_SUITE_P(
    Contents, StringListSplits,
    testing::Values(Split{"a\r\nb\nc\rd", {"a", "b", "c", "d"}}, Split{"a", {"a"}},
                    Split{"a\n", {"a"}}, Split{"a\r\n", {"a"}}, Split{"a\n\n", {"a", ""}},
                    Split{"", {}}, Split{"\r\n", {""}}, Split{"a\n\rb", {"a", "", "b"}},
                    Split{"a\r\r\nb", {"a", "", "b"}}, Split{" READ \t", {" READ \t"}},
                    Split{std::string("x\0y\n", 4), {std::string("x\0y", 3)}}));

TEST_F(StringListFile, LoadReplacesTheLines)
{
    TStringList list;
    list.Add("old");
    list.LoadFromFile(Write("lines.txt", "new\n"));
    EXPECT_EQ(list.Lines(), std::vector<std::string>{"new"});
}

TEST_F(StringListFile, UnreadableFileRaisesAndKeepsTheLines)
{
    TStringList list;
    list.Add("kept");
    // Both a missing file and a folder must fail. The message starts with the quoted path and goes
    // on with a reason.
    for (const auto& path : {folder_ / "missing.cfg", folder_}) {
        try {
            list.LoadFromFile(path.string());
            FAIL() << "loaded " << path;
        } catch (const EFOpenError& e) {
            EXPECT_NE(e.Message().find("Cannot open file \"" + path.string() + "\". "),
                      std::string::npos)
                << e.Message();
        }
    }
    EXPECT_EQ(list.Lines(), std::vector<std::string>{"kept"});
}

TEST(StringList, IndexOfIgnoresCaseAndFindsTheFirst)
{
    TStringList list;
    EXPECT_EQ(list.IndexOf("READ"), -1);
    EXPECT_EQ(list.Add("CONFIGURE"), 0);
    EXPECT_EQ(list.Add("Read"), 1);
    EXPECT_EQ(list.Add("READ"), 2);
    EXPECT_EQ(list.IndexOf("read"), 1);
    EXPECT_EQ(list.IndexOf("configure"), 0);
    // A trailing space or a prefix is no match.
    EXPECT_EQ(list.IndexOf("READ "), -1);
    EXPECT_EQ(list.IndexOf("REA"), -1);
}

TEST(StringList, IndexingAddAndClear)
{
    TStringList list;
    list.Add("one");
    list.Add("two");
    list[1] = "TWO";
    // Indexing is checked through both the writable and the const view.
    const TStringList& view = list;
    EXPECT_EQ(view[1], "TWO");
    EXPECT_THROW(list[2], EStringListError);
    EXPECT_THROW(view[-1], EStringListError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list[0], EStringListError);
}

}  // namespace
