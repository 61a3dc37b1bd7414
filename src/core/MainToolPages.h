#pragma once
// The active editor page as the device tools see it: its device and core, and the three ways
// generated text goes into it.
#include "ToolPage.h"

#include <QPointer>

class TfmIDEMain;
class TfmEditor;

class TMainToolPages : public TToolPageSource {
public:
    explicit TMainToolPages(TfmIDEMain *main) : fMain(main) {}
    TToolPage *ActiveToolPage() override;

private:
    class Page : public TToolPage {
    public:
        QPointer<TfmEditor> editor;
        QString Device() const override;
        int CoreNumber() const override;
        bool ReadOnly() const override;
        void InsertLinesAboveCursorLine(const QStringList &lines) override;
        void InsertLineBelowCursorLine(const QString &text) override;
        void InsertAtCursor(const QString &text) override;
    };

    TfmIDEMain *fMain;
    Page fPage;
};
