#pragma once
// An editor control as the library explorer's target: the line operations on a TAdvMemo. One
// object spans one insertion, so the user undoes the insertion in a single step.
#include "LibExplorerTarget.h"

class TAdvMemo;

class TMemoLibExplorerTarget : public TLibExplorerTarget {
public:
    explicit TMemoLibExplorerTarget(TAdvMemo &Memo);
    ~TMemoLibExplorerTarget() override;
    TMemoLibExplorerTarget(const TMemoLibExplorerTarget &) = delete;
    TMemoLibExplorerTarget &operator=(const TMemoLibExplorerTarget &) = delete;

    int LineCount() const override;
    QString Line(int Index) const override;
    int CaretLine() const override;
    void InsertLine(int LineNumber, const QString &Text) override;
    void InsertLineAt(int Index, const QString &Text) override;
    void DeleteLine(int Index) override;
    void SetCaret(int Line, int Column) override;

private:
    void Append(const QString &Text);

    TAdvMemo &fMemo;
};
