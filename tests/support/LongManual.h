#pragma once
// A long manual made on the spot, for the PDF search's tests and benchmark: pages of lines that
// each end in "register" after a long run of other words, and optionally one line more on one
// page ("needle" is in no other line).
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

inline void writeLongManual(const QString &path, int pages, int linesPerPage, int pageWithLastLine = 0,
                            const QString &lastLine = {})
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setFont(QFont("DejaVu Sans", 8));
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        for (int line = 0; line < linesPerPage; ++line)
            painter.drawText(36, 40 + 18 * line,
                             QString("Line %1 of page %2 says that the value is kept in the register")
                                 .arg(line)
                                 .arg(page));
        if (page == pageWithLastLine)
            painter.drawText(36, 40 + 18 * linesPerPage, lastLine);
    }
}
