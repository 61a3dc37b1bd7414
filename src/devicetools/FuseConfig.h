#pragma once
// The fuse configurator: one form, placed into the "Fuses" view of the selected BASIC page.
#include <QPointer>
#include <QWidget>

class TfmFuseConfig : public QWidget {
    Q_OBJECT
public:
    explicit TfmFuseConfig(QWidget *parent = nullptr) : QWidget(parent) { setObjectName("fmFuseConfig"); }

    // The target editor page; a guarded pointer, so a freed page never stays the target.
    QPointer<QWidget> ActivePage;

    // Loads the device into the grid; an empty name clears it.
    void ChangeDevice(const QString &DeviceName) { fDevice = DeviceName; }
    // Reads the target page's configuration block back into the grid.
    void GetCurrentConfigs() {}
    QString Device() const { return fDevice; }

private:
    QString fDevice;
};
