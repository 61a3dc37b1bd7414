#pragma once
// Files dropped on a viewer page from the desktop: the local paths of the drag, in order.
#include <QMimeData>
#include <QStringList>
#include <QUrl>

inline QStringList droppedFiles(const QMimeData *data)
{
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl &url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}
