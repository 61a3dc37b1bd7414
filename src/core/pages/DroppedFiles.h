#pragma once
// Files dropped on a viewer page from the desktop: the local paths of the drag, in order.
#include <QDragEnterEvent>
#include <QDropEvent>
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

// A viewer page takes a drag that carries at least one local file.
inline void acceptFileDrag(QDragEnterEvent *event)
{
    if (!droppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// The first dropped file, accepting the drop; empty when the drop carries none.
inline QString takeDroppedFile(QDropEvent *event)
{
    const QStringList files = droppedFiles(event->mimeData());
    if (files.isEmpty())
        return {};
    event->acceptProposedAction();
    return files.first();
}
