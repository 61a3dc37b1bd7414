/*
 * A widget with a fixed object name. Its enable switch maps straight onto setEnabled, and requests
 * to open a file, read-only or not, leave through its signal.
 */
#pragma once
// The code explorer of the left pane.
#include <QWidget>

class TfmCodeExplorerVT : public QWidget {
    Q_OBJECT
public:
    explicit TfmCodeExplorerVT(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName("fmCodeExplorerVT");
    }

    void SetEnabledState(bool Value) { setEnabled(Value); }
    void Clear() {}

public slots:
    void UpdateExplorer() {}

signals:
    void OnOpenPage(const QString &FileName, bool AsReadOnly);
};
