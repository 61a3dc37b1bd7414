#pragma once
// Procedure insertions of the library explorer: a page, the caret line, the procedure, and the
// page and caret afterwards. Shared by the test on a plain line list and the one on the editor
// control.
#include <QString>
#include <QStringList>

#include <vector>

struct LibInsertionCase {
    const char *name;
    QStringList before;
    int caretLine;
    QString hint;
    QStringList after;
    int caretAfter, columnAfter;
};

inline std::vector<LibInsertionCase> libInsertionCases()
{
    const QString inc = "Include \"lib.inc\"";
    return {
        {"not yet included: include before the caret line, a copy further down removed",
         {"a", "b", "c", inc}, 1, "(x)", {"a", inc, "b", "proc Foo'(x)", "c"}, 3, 5},
        {"included above: only the procedure line, the caret after it",
         {inc, "x", "y"}, 1, "(x)", {inc, "x", "proc Foo'(x)", "y"}, 3, 5},
        {"included on the caret line itself", {"a", inc, "b"}, 1, "", {"a", inc, "proc Foo'", "b"}, 3, 2},
        {"caret on the last line: the procedure line is appended",
         {"a"}, 0, "", {inc, "a", "proc Foo'"}, 2, 2},
        {"included above with the caret on the last line: the caret stays on the last line",
         {inc, "a"}, 1, "(pA As Byte)", {inc, "a", "proc Foo'(pA As Byte)"}, 2, 14},
        {"empty page", {}, 0, "", {inc, "proc Foo'"}, 1, 2},
        {"letters beyond ASCII on the last line", {"' Café über"}, 0, "", {inc, "' Café über", "proc Foo'"}, 2, 2},
        {"another spelling of the include line does not count",
         {"include \"lib.inc\"", "a"}, 1, "",
         {"include \"lib.inc\"", inc, "a", "proc Foo'"}, 3, 2},
        {"several copies below are all removed, lines between them kept",
         {"a", inc, "bé", inc}, 0, "", {inc, "a", "proc Foo'", "bé"}, 2, 2},
        {"included above, a copy below: the copy goes, the caret stays on the last line",
         {inc, "x", inc}, 1, "", {inc, "x", "proc Foo'"}, 2, 2},
    };
}
