#pragma once
// The mini-HTML of the IDE's lists and labels (FONT with a Color naming a platform colour such
// as "clNavy", B) turned into Qt rich text. Broken mark-up is tolerated the way the original
// lists drew it: "<b/>" closes nothing, a tag missing its ">" runs to the end of the text.
#include <QColor>
#include <QString>

namespace MiniHtml {

// A platform colour name ("clNavy", "clblack", ...) in any letter case; invalid when unknown.
QColor colorByName(const QString &name);
// Qt rich text showing the same colours and bold, and every blank; text outside tags is escaped.
QString toRichText(const QString &mini);
// The text without its tags, as the user reads it.
QString plainText(const QString &mini);

}  // namespace MiniHtml
