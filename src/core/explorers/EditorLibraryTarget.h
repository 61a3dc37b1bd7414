#pragma once
// An editor control as the library explorer's target: the line operations on a CodeEditor. One
// object spans one insertion, so the user undoes the insertion in a single step.
#include "explorers/LibraryExplorerTarget.h"

class CodeEditor;

class EditorLibraryTarget : public LibraryExplorerTarget {
public:
    explicit EditorLibraryTarget(CodeEditor &Memo);
    ~EditorLibraryTarget() override;
    EditorLibraryTarget(const EditorLibraryTarget &) = delete;
    EditorLibraryTarget &operator=(const EditorLibraryTarget &) = delete;

    int LineCount() const override;
    QString Line(int Index) const override;
    int CaretLine() const override;
    void InsertLine(int LineNumber, const QString &Text) override;
    void InsertLineAt(int Index, const QString &Text) override;
    void DeleteLine(int Index) override;
    void SetCaret(int Line, int Column) override;

private:
    void Append(const QString &Text);

    CodeEditor &fMemo;
};
