/*
 * Keeps which Prompter the program asks through, falling back to a Qt-dialog prompter built on
 * first use, and sends the message shorthands through it; it also turns pipe-separated file
 * filters into Qt's form.
 */
#include "Prompter.h"
#include "QtPrompter.h"

namespace {
Prompter *current = nullptr;
}

Prompter &Prompter::instance()
{
    static QtPrompter qtPrompter;
    return current ? *current : qtPrompter;
}

void Prompter::setInstance(Prompter *prompter) { current = prompter; }

void showMessage(const QString &text, QWidget *owner)
{
    Prompter::instance().message(MsgKind::Information, text, mbOK, owner);
}

MsgButton askQuestion(const QString &text, MsgButtons buttons, QWidget *owner)
{
    return Prompter::instance().message(MsgKind::Confirmation, text, buttons, owner);
}

void showError(const QString &text, QWidget *owner) { Prompter::instance().message(MsgKind::Error, text, mbOK, owner); }

QString qtFileFilter(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split('|');
    QStringList filters;
    // Parts are read as name and pattern pairs; a last name without patterns is dropped, so
    // "A|*.x|B" gives only "A (*.x)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QString pattern = p.trimmed();
            if (pattern == "*.*" || pattern == "*") {
                patterns << "*";
            } else {
                patterns << pattern.toLower();
                // An upper-case form is added only when the pattern has letters: "*.bas" gives
                // "*.bas *.BAS", while "*.1" stays single.
                if (pattern.toUpper() != pattern.toLower())
                    patterns << pattern.toUpper();
            }
        }
        patterns.removeDuplicates();
        QString name = parts[i];
        const int paren = name.indexOf('(');
        // A name with its own list, such as "Basic (*.bas)", is cut to "Basic" so that the
        // patterns are not shown twice.
        if (paren > 0)
            name = name.left(paren).trimmed();
        filters << QString("%1 (%2)").arg(name, patterns.join(' '));
        // Windows programs are also offered as any file: on Linux a tool may have no extension.
        if (patterns.contains("*.exe"))
            filters << "All Files (*)";
    }
    // Several .exe filters would each add "All Files (*)"; only the first is kept.
    filters.removeDuplicates();
    return filters.join(";;");
}
