#pragma once
// Mini-HTML (B, I, FONT with platform colour names such as "clNavy") as Qt rich text.
#include <QString>

// Colour names "clRed", "clNavy", ... (any letter case) become their HTML colours.
QString miniHtmlToRichText(const QString &miniHtml);
