#pragma once
// The compiler's keyword database ("database.mcd"): KEY blocks naming keywords, each with a
// highlighter class and an optional parameter hint. Read once; no widgets.
#include <QString>
#include <QStringList>

class KeywordDatabase {
public:
    // Reads the file at `path`. False when it cannot be read; the lists are then empty.
    bool load(const QString &path);
    // Reads the blocks of an already split text (replacing what was read before).
    void parse(const QStringList &lines);

    // One entry per keyword in file order: name + "=" + the upper-cased class of its block.
    const QStringList &keywords() const { return fKeywords; }
    // One entry per keyword with a hint: name directly followed by the hint text.
    const QStringList &hints() const { return fHints; }

    // A hint's plain text: tags ("<" to the next ">") and double quotes removed, line feeds
    // written as "<BR>". A "<" without a ">" after it ends the stripping; the rest is kept.
    static QString plainHint(const QString &hint);

private:
    void readBlock(const QString &keyLine, const QStringList &attributes);

    QStringList fKeywords;
    QStringList fHints;
};
