#pragma once
// The version pane of the bottom dock: the active page's version numbers and notes, edited
// here and stored in the page by Apply; Compile and Increment Build raises the build number.
#include "CoreTypes.h"

#include <QWidget>

class IBuildHost;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

constexpr int hcVersionPane = 43;  // help context of the version pane

// The numbers last applied through the pane (all 0 at start).
extern VersionNumbers VersionInfo;

class VersionPane : public QWidget {
    Q_OBJECT
public:
    explicit VersionPane(QWidget *parent = nullptr);

    // The host whose active editor page the pane shows; without one the pane stays cleared.
    void setHost(IBuildHost *host) { fHost = host; }

    void FormShow();  // fills the pane from the active editor page, or clears it
    void Clear();     // run at every page switch
    void IncrementBuild();

    QLabel *lblCaption = nullptr;
    QSpinBox *seMajor = nullptr;
    QSpinBox *seMinor = nullptr;
    QSpinBox *seRelease = nullptr;
    QSpinBox *seBuild = nullptr;
    QPushButton *btnApply = nullptr;
    QPlainTextEdit *memNotes = nullptr;

signals:
    void helpRequested(int context);

public slots:
    void btnApplyClick();
    void VersionChanged();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    VersionNumbers shownVersion() const;
    void setShown(const VersionNumbers &version, const QString &notes);

    IBuildHost *fHost = nullptr;
    bool fFilled = false;  // filled from the page since the last Clear
};

extern VersionPane *fmVersion;
