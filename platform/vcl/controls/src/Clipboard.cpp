/*
 * Offers the desktop clipboard's text as AsText through one shared TClipboard, built on first use
 * only after the GUI toolkit has been started.
 */
#include <QClipboard>
#include <QGuiApplication>

#include "Clipbrd.h"
#include "Forms.h"
#include "Text.h"

TClipboard::TClipboard()
    : AsText([] { return ToAnsi(QGuiApplication::clipboard()->text()); },
             [](const AnsiString& v) { QGuiApplication::clipboard()->setText(ToQString(v)); })
{
}

TClipboard* Clipboard()
{
    InitializeGui();
    static TClipboard clipboard;
    return &clipboard;
}
