#pragma once
// Reading the compiler's result file (".pbe" beside the source) into output list lines, and
// reading a compiler message line for the jump to its file and line.
#include <QList>
#include <QString>
#include <QStringList>

// One output list line: mini-HTML mark-up made by the IDE, or text from a tool shown as written.
struct MessageLine {
    QString text;
    bool plain = false;

    static MessageLine markup(const QString &text) { return {text, false}; }
    static MessageLine literal(const QString &text) { return {text, true}; }
    bool operator==(const MessageLine &other) const = default;
};
using TMessageLines = QList<MessageLine>;

namespace CompileResult {

// The result file of a source: its extension replaced by ".pbe".
QString resultPath(const QString &source);
// The result file as it lies on disk (letter case may differ); empty when there is none.
QString findResultFile(const QString &source);

// The lines the output list shows for a result file's lines. A file in failure form (line 1
// holds "ERROR" in any case), or one that is not a complete success form (line 1 a device name
// and two counts, lines 2 and 3 ending in a count), gives "Compilation Failed" and the
// compiler's lines; success is reported only from a complete success form.
TMessageLines readLines(const QStringList &fileLines);

// Escapes a name that goes into mark-up ("&", "<", ">"; quotes are text there).
QString escaped(const QString &text);

}  // namespace CompileResult

// Where a compiler message points: a 0-based line (below 0: none) and a file (empty: the
// active page).
struct MessageLink {
    int line = -1;
    QString file;
    bool operator==(const MessageLink &other) const = default;
};
MessageLink parseMessageLink(const QString &message);
