#include "explorers/LibraryExplorerTarget.h"

#include <algorithm>

QString LibraryIncludeLine(const QString &LibraryCaption)
{
    return QStringLiteral("Include \"") + LibraryCaption + '"';
}

QString ProcedureLine(const QString &ProcCaption, const QString &HintStr)
{
    return QStringLiteral("proc ") + ProcCaption + '\'' + HintStr;
}

void InsertLibraryProcedure(LibraryExplorerTarget &Page, const QString &LibraryCaption,
                            const QString &ProcCaption, const QString &HintStr)
{
    const QString include = LibraryIncludeLine(LibraryCaption);
    const int caretLine = Page.CaretLine();
    Page.InsertLine(caretLine, ProcedureLine(ProcCaption, HintStr));

    bool included = false;
    for (int i = 0; i <= caretLine && i < Page.LineCount() && !included; ++i)
        included = Page.Line(i) == include;
    if (!included)
        Page.InsertLineAt(caretLine, include);

    for (int i = Page.LineCount() - 1; i >= caretLine + 2; --i)
        if (Page.Line(i) == include)
            Page.DeleteLine(i);

    // When the procedure line was appended without an include line before it (an empty page, or
    // the caret on the last line of an including page), caret line + 2 lies past the end.
    const int line = std::min(caretLine + 2, Page.LineCount() - 1);
    Page.SetCaret(line, int(HintStr.size()) + 2);
}
