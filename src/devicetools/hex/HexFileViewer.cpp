#include "hex/HexFileViewer.h"
#include "CodeFont.h"
#include "WinPaths.h"

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

constexpr int headerHeight = 24;

QWidget *half(QLabel *header, QsciScintilla *pane, const QString &name)
{
    auto *holder = new QWidget;
    holder->setObjectName(name);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    header->setFixedHeight(headerHeight);
    header->setAlignment(Qt::AlignCenter);
    header->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(header);
    layout->addWidget(pane, 1);
    return holder;
}

QFont paneFont(const HexViewerPreferences &prefs) { return codeFont(prefs.FontName, prefs.FontSize); }

// The width that shows every line of the pane whole beside its vertical scroll bar, and its
// header's caption. The lines of a pane have the same form, so the one with the most characters
// is the widest.
int widthToShowWhole(QsciScintilla *pane, const QLabel *header)
{
    int longest = 0;
    for (int line = 0, lines = pane->lines(); line < lines; ++line)
        if (pane->lineLength(line) > pane->lineLength(longest))
            longest = line;
    const QString text = pane->text(longest).trimmed();
    const int around = int(pane->SendScintilla(QsciScintillaBase::SCI_GETMARGINLEFT) +
                           pane->SendScintilla(QsciScintillaBase::SCI_GETMARGINRIGHT)) +
                       pane->verticalScrollBar()->sizeHint().width() + 2 * pane->frameWidth();
    constexpr int slack = 8;  // the caret, and the letters' overhang at the line's end
    const int lines = text.isEmpty() ? 0 : QFontMetrics(pane->font()).horizontalAdvance(text) + around + slack;
    return std::max(lines, header->sizeHint().width());
}

}  // namespace

// Deleted with the host before the viewer (it stands earlier among the host's children), so it
// can take the viewer out while the host is still whole: a widget's destroyed() signal comes
// only after its children are gone.
class HostWatch : public QObject {
public:
    HostWatch(QWidget *host, std::function<void()> closing) : QObject(host), closing(std::move(closing)) {}
    ~HostWatch() override
    {
        if (closing) closing();
    }
    void dismiss() { closing = nullptr; }

private:
    std::function<void()> closing;
};

HexFileViewer::HexFileViewer(const HexViewerPreferences &prefs, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("fmHexFileViewer");
    setWindowTitle("Hex File Viewer");

    AdvMemo1 = makePane("AdvMemo1");
    AdvMemo2 = makePane("AdvMemo2");
    Panel3 = new QLabel("Code");
    Panel3->setObjectName("Panel3");
    Panel4 = new QLabel("Data");
    Panel4->setObjectName("Panel4");
    pnlCodeHldr = half(Panel3, AdvMemo1, "pnlCodeHldr");
    Panel2 = half(Panel4, AdvMemo2, "Panel2");

    Splitter1 = new QSplitter(Qt::Horizontal);
    Splitter1->setObjectName("Splitter1");
    Splitter1->setStyleSheet("QSplitter::handle { background: grey; }");
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(pnlCodeHldr);
    Splitter1->addWidget(Panel2);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    StatusBar = new QStatusBar;
    StatusBar->setObjectName("StatusBar");
    StatusBar->setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(StatusBar);

    ApplyMemoPrefs(prefs);
    watchHost();
}

void HexFileViewer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ShareWidth();
}

void HexFileViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ShareWidth();
}

void HexFileViewer::ShareWidth()
{
    // Measuring loads the font, which a viewer nobody has seen yet does without.
    if (!isVisible())
        return;
    const int room = Splitter1->width() - Splitter1->handleWidth();
    if (room <= 0)
        return;
    const int code = widthToShowWhole(AdvMemo1, Panel3);
    const int data = widthToShowWhole(AdvMemo2, Panel4);
    // Each half shows its lines whole where the room allows, the data half taking what is left;
    // in less room each gives up the same part of what it needs.
    const int codeWidth = code + data <= room ? code : int(qint64(room) * code / (code + data));
    Splitter1->setSizes({codeWidth, room - codeWidth});
}

QsciScintilla *HexFileViewer::makePane(const QString &name)
{
    auto *pane = new QsciScintilla;
    pane->setObjectName(name);
    pane->setReadOnly(true);
    pane->setFolding(QsciScintilla::NoFoldStyle);
    for (int margin = 0; margin < 3; ++margin) pane->setMarginWidth(margin, 0);
    pane->setWrapMode(QsciScintilla::WrapNone);
    pane->setCaretLineVisible(true);
    // The scroll width follows the widest line shown, so the horizontal scroll bar appears only
    // for a line wider than the pane (the control's default is a fixed 2000 pixels).
    pane->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, true);
    pane->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    return pane;
}

void HexFileViewer::ApplyMemoPrefs(const HexViewerPreferences &prefs)
{
    for (QsciScintilla *pane : {AdvMemo1, AdvMemo2}) {
        pane->setFont(paneFont(prefs));
        pane->setPaper(prefs.PageColour);
        pane->setCaretLineBackgroundColor(prefs.ActiveLine);
    }
    ShareWidth();
}

QString HexFileViewer::HexFileName(const QString &sourceFile)
{
    if (sourceFile.isEmpty()) return {};
    return WinPaths::resolveOrSame(WinPaths::changeFileExt(sourceFile, ".hex"));
}

QString HexFileViewer::ErrorText(const IntelHexReader &reader)
{
    switch (reader.ErrorCode()) {
    case LOADFILEERR:
        return "File Load Error";
    case RECORDCORRUPT:
        return "Corrupt Record at " + QString::number(reader.ErrorRecord());
    case INVALIDHEXFILE:
        return "Invalid Hex File";
    default:
        return {};
    }
}

bool HexFileViewer::LoadHexFile()
{
    IntelHexReader &reader = fPICCode.HexCode();
    const bool ok = reader.LoadHexFile(HexFileName(ActPageInfo.Filename), ActPageInfo.DeviceCore, ActPageInfo.Device);
    const QString error = ErrorText(reader);
    setPaneText(AdvMemo1, error.isEmpty() ? reader.DisplayCode() : error);
    setPaneText(AdvMemo2, reader.DisplayData());
    return ok;
}

void HexFileViewer::UpdateHexFile()
{
    LoadHexFile();
}

// Replacing an unchanged text would throw away the reader's scroll position and cursor.
void HexFileViewer::setPaneText(QsciScintilla *pane, const QString &text)
{
    if (pane->text() == text) return;
    pane->setText(text);
    // Measured again from the new lines: a shorter text needs no scroll bar the old one needed.
    pane->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    ShareWidth();
}

int HexFileViewer::CodeTopLine() const
{
    return AdvMemo1->firstVisibleLine();
}

void HexFileViewer::SetCodeTopLine(int line)
{
    AdvMemo1->setFirstVisibleLine(line);
}

int HexFileViewer::DataTopLine() const
{
    return AdvMemo2->firstVisibleLine();
}

void HexFileViewer::SetDataTopLine(int line)
{
    AdvMemo2->setFirstVisibleLine(line);
}

// One viewer serves every page: when the page it is shown in is closed, it steps out and waits,
// hidden and parentless, for the next page instead of being deleted with it.
void HexFileViewer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange) watchHost();
    QWidget::changeEvent(event);
}

void HexFileViewer::watchHost()
{
    dropHostWatch();
    if (QWidget *host = parentWidget()) {
        hostWatch = new HostWatch(host, [this] {
            hostWatch = nullptr;
            setParent(nullptr);
        });
        raise();  // moves the viewer after the watch among the host's children
    }
}

void HexFileViewer::dropHostWatch()
{
    if (!hostWatch) return;
    hostWatch->dismiss();
    delete std::exchange(hostWatch, nullptr);
}

HexFileViewer::~HexFileViewer()
{
    dropHostWatch();
}
