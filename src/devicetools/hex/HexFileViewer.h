#pragma once
// The HEX viewer: the code and the data lines of the current BASIC page's HEX file in two
// read-only panes. One viewer serves every page; the main window moves it into the page shown.
#include "hex/BootloaderPackets.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QsciScintilla;
class QLabel;
class QSplitter;
class QStatusBar;
class HostWatch;

// The editor settings the panes follow.
struct HexViewerPreferences {
    QString FontName = QStringLiteral("Monospace");
    int FontSize = 10;
    QColor PageColour = Qt::white;
    QColor ActiveLine = QColor(0xE8, 0xF2, 0xFE);
};

// What the viewer needs of the page it shows.
struct HexViewerPage {
    QString Filename;    // the page's source file; its HEX file lies beside it
    int DeviceCore = 0;  // core number of the page's device (0 without a device description)
    QString Device;      // the page's device: a PIC18's file is laid out unlike its core's
};

class HexFileViewer : public QWidget {
    Q_OBJECT
public:
    // The two halves share the viewer's width by the lines each pane shows.
    explicit HexFileViewer(const HexViewerPreferences &prefs, QWidget *parent = nullptr);
    ~HexFileViewer() override;

    // The page whose HEX file is shown. Hand every page over, also one that has no file yet.
    HexViewerPage ActPageInfo;

    void ApplyMemoPrefs(const HexViewerPreferences &prefs);

    // Loads the HEX file of ActPageInfo and shows it: the code pane shows the error text when
    // the load fails. A page without a HEX file shows empty panes, never another page's HEX.
    bool LoadHexFile();

    // The record holder and its reader, for a bootloader client.
    BootloaderPackets &PICCode() { return fPICCode; }

    QsciScintilla *CodePane() const { return AdvMemo1; }
    QsciScintilla *DataPane() const { return AdvMemo2; }
    int CodeTopLine() const;
    void SetCodeTopLine(int line);
    int DataTopLine() const;
    void SetDataTopLine(int line);

    // The HEX file beside a source: its name with ".hex", matched regardless of case when the
    // exact name is not there (the compiler may write ".HEX").
    static QString HexFileName(const QString &sourceFile);
    // Text of the code pane after a failed load; empty for NOERROR.
    static QString ErrorText(const IntelHexReader &reader);

public slots:
    // Reload, for the main window after a compile, on every page switch (connect its page
    // switch signal here once, with Qt::UniqueConnection) and when the "Hex File" view is selected.
    void UpdateHexFile();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Gives each half the width its lines need, or in too little room a share of the width
    // by what each needs; again whenever the lines, the font or the viewer's size change.
    void ShareWidth();
    QsciScintilla *makePane(const QString &name);
    void setPaneText(QsciScintilla *pane, const QString &text);
    void watchHost();
    void dropHostWatch();

    BootloaderPackets fPICCode;
    QWidget *pnlCodeHldr;
    QLabel *Panel3;
    QsciScintilla *AdvMemo1;
    QSplitter *Splitter1;
    QWidget *Panel2;
    QLabel *Panel4;
    QsciScintilla *AdvMemo2;
    QStatusBar *StatusBar;
    HostWatch *hostWatch = nullptr;
};
