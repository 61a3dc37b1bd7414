#pragma once
// Where a page already holds configuration code: the lines between the template's start and end
// comments, with the separator lines that frame a generated block, the device a line of it
// declares, and the lines of the user's own that stand in it.
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct ConfigBlock {
    int First = -1;         // first line of the block; -1 when the page holds none
    int Last = -1;          // last line of the block
    QString Device;         // the device the block's last device line names; empty when none
    QStringList UserLines;  // the block's lines the configurator does not write, in order

    bool Found() const { return First >= 0; }
    int Count() const { return Found() ? Last - First + 1 : 0; }
};

struct ConfigMarkers {
    QString Start;      // template values, without the comment mark
    QString End;
    QString Separator;
    QString Comment;
};

// The first line from `from` on that is the comment "'" + text, else ";" + text: the whole line,
// blanks around it ignored, without regard to case; -1 when none. The configurator's comments
// are found by this one rule, where code is written and where it is read back.
int FindConfigComment(const QStringList &lines, const QString &text, int from = 0);

// The configuration between the block's start and end comments (found as FindConfigBlock finds
// them): the lines the configurator writes, without the user's lines among them or the program
// around the block; none when the page holds no block.
std::optional<QStringList> ConfigBlockBody(const QStringList &lines, const ConfigMarkers &markers);

// A block is a Start comment and the first End comment after it with no other Start comment
// between them, whatever else it holds; so a Start comment that lost its End never joins the
// program below it to a later block. The line above the start and the line below the end belong
// to the block only when they are separator comments, so user lines next to a block that lost
// its frame are never taken with it.
ConfigBlock FindConfigBlock(const QStringList &lines, const ConfigMarkers &markers,
                             const std::function<QString(const QString &)> &deviceDeclaredBy);

// What takes the block's place: the new code, the block's device line written again, then the
// user's lines of the block in their order, so the page keeps one block and every line of its own.
QStringList ConfigBlockReplacement(const ConfigBlock &block, const QStringList &code);
