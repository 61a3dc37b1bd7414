#pragma once
// The clip list: code blocks shown one under the other. A block is dragged out onto an editor
// page; what an editor drops on the list is for the main window to decide (DragOver, DragDrop).
#include "editor/ClipListFile.h"

#include <QListWidget>

class ClipListView : public QListWidget {
    Q_OBJECT
public:
    explicit ClipListView(QWidget *Parent = nullptr);

    QList<CodeBlock> Blocks() const;
    void SetBlocks(const QList<CodeBlock> &Blocks);
    void AddBlock(const CodeBlock &Block);
    // The selected block's code; none selected gives an empty block.
    CodeBlock SelectedBlock() const;
    // The block's lines as one text, each line followed by a line break.
    static QString BlockText(const CodeBlock &Block);

    static inline const QString MimeType = QStringLiteral("application/x-tavrin-code-block");

signals:
    // Something is dragged over the list: Accept says whether it may be dropped.
    void DragOver(QObject *Source, bool &Accept);
    // It was dropped; Text is what the drag carried as text.
    void DragDrop(QObject *Source, const QString &Text);

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &Items) const override;
    void resizeEvent(QResizeEvent *Event) override;
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    void dragEnterEvent(QDragEnterEvent *Event) override;
    void dragMoveEvent(QDragMoveEvent *Event) override;
    void dropEvent(QDropEvent *Event) override;

private:
    bool accepts(QDropEvent *Event);
    // Each block shows in a read-only editor coloured by the shared styler, framed; the list
    // underneath still takes the clicks and drags.
    void showBlock(QListWidgetItem *Item, const CodeBlock &Block);
    void fitBlocks();
    void markSelected();
};
