#pragma once
// Files dropped on the program from the desktop: the local paths of the drag, in order, and the
// one way a drag of files is taken.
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

// Whether a drag (entering, moving or dropped) carries local files. If it does, it is taken as a
// copy whatever its source proposes, since a file manager that proposed a move would delete the
// original; a source that cannot copy is refused.
inline bool takeFilesAsCopy(QDropEvent *event)
{
    if (droppedFiles(event->mimeData()).isEmpty())
        return false;
    if (event->possibleActions() & Qt::CopyAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
    return true;
}

// The first dropped file, taken as a copy; empty when the drop carries none or cannot be copied.
inline QString takeDroppedFile(QDropEvent *event)
{
    return takeFilesAsCopy(event) && event->isAccepted() ? droppedFiles(event->mimeData()).first() : QString();
}
