#pragma once
// The active editor page as the device tools see it: its device and core, and the three ways
// generated text goes into it.
#include "ToolPage.h"

#include <QPointer>

class MainWindow;
class EditorPage;

class MainToolPages : public ToolPageSource {
public:
    explicit MainToolPages(MainWindow *main) : fMain(main) {}
    ToolPage *ActiveToolPage() override;

private:
    class Page : public ToolPage {
    public:
        QPointer<EditorPage> editor;
        QString Device() const override;
        int CoreNumber() const override;
        bool ReadOnly() const override;
        void InsertLinesAboveCursorLine(const QStringList &lines) override;
        void InsertLineBelowCursorLine(const QString &text) override;
        void InsertAtCursor(const QString &text) override;
    };

    MainWindow *fMain;
    Page fPage;
};
