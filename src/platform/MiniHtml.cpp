#include "MiniHtml.h"

#include <QRegularExpression>

namespace {
struct NamedColour {
    const char *name;
    const char *html;
};
// The platform's standard colour names.
constexpr NamedColour Colours[] = {
    {"clBlack", "#000000"}, {"clMaroon", "#800000"}, {"clGreen", "#008000"}, {"clOlive", "#808000"},
    {"clNavy", "#000080"},  {"clPurple", "#800080"}, {"clTeal", "#008080"},  {"clGray", "#808080"},
    {"clSilver", "#c0c0c0"}, {"clRed", "#ff0000"},   {"clLime", "#00ff00"},  {"clYellow", "#ffff00"},
    {"clBlue", "#0000ff"},  {"clFuchsia", "#ff00ff"}, {"clAqua", "#00ffff"}, {"clWhite", "#ffffff"},
};
}

QString miniHtmlToRichText(const QString &miniHtml)
{
    // Only inside a colour attribute, so text that happens to read "clRed" stays as it is.
    static const QRegularExpression colourName(QStringLiteral("(?<=color=\"|color=)cl[A-Za-z]+"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    auto it = colourName.globalMatch(miniHtml);
    while (it.hasNext()) {
        const auto m = it.next();
        QString replacement = m.captured();
        for (const auto &c : Colours)
            if (m.captured().compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
                replacement = QLatin1String(c.html);
        out += miniHtml.mid(last, m.capturedStart() - last) + replacement;
        last = m.capturedEnd();
    }
    return out + miniHtml.mid(last);
}
