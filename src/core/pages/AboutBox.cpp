/*
 * Builds a frameless, stay-on-top About dialog of fixed size 480 by 420. A full-size picture label
 * lies underneath and a vertical layout of version labels, credits and notes sits over it. The
 * constructor creates the widgets and then calls FormCreate, which fills the texts from version
 * resources, the settings' compiler path and the computer's facts. The first showEvent calls
 * Dress, which paints the backdrop and turns each credit line into a rich-text label, and then
 * centres the box on its owner. A mouse release on the dialog, on the picture or on the system
 * label hides the box.
 */
#include "pages/AboutBox.h"

#include "language/CompilerInstallation.h"
#include "PEVersionInfo.h"
#include "ScreenDensity.h"
#include "settings/Settings.h"
#include "SystemFacts.h"
#include "WindowPlacement.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QStringList Credits = {
    "<b>Qt</b> - the application framework",
    "<b>QScintilla</b> - the source editor",
    "<b>Qt PDF</b> - the PDF pages, built on PDFium",
    "<b>PCRE2</b> - regular expressions",
    "<b>LibreOffice</b> - documents shown as PDF, when installed",
    "<b>GoogleTest</b> and <b>Google Benchmark</b> - tests and measurements",
};

// The pixmap's size matches the dialog's fixed size, so it fills the picture label exactly.
QPixmap backdrop()
{
    QPixmap pixmap(480, 420);
    QPainter p(&pixmap);
    QLinearGradient g(0, 0, pixmap.width(), pixmap.height());
    g.setColorAt(0, QColor("#0b1f3a"));
    g.setColorAt(0.6, QColor("#12395f"));
    g.setColorAt(1, QColor("#1d5c8c"));
    p.fillRect(pixmap.rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 22), 2));
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPoint(pixmap.width(), 0), 120 + 70 * i, 120 + 70 * i);
    return pixmap;
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    // Helper labels made for static captions are left without an object name.
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

}  // namespace

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName("fmQMXAbout");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle("About Tavrin Studio");
    setFixedSize(480, 420);
    setStyleSheet("QLabel { color: white; background: transparent; }"
                  "QListWidget { color: white; background: rgba(255,255,255,24); border: none; }");

    // Created first, so every later child stacks above this picture.
    Image1 = label("Image1", QString(), this);
    Image1->setScaledContents(true);
    // This relies on setFixedSize having run already; otherwise rect() would not be the final 480
    // by 420.
    Image1->setGeometry(rect());

    auto *title = label("lblTitle", "Tavrin Studio", this);
    title->setStyleSheet("font-size: 22pt; font-weight: bold;");
    lblIDEVersion = label("lblIDEVersion", QString(), this);
    lblBuildTarget = label("lblBuildTarget", QString(), this);
    lblCompilerVersion = label("lblCompilerVersion", QString(), this);
    lblCompiler24Version = label("lblCompiler24Version", QString(), this);
    auto *ideLine = new QHBoxLayout;
    ideLine->setSpacing(10);  // the build target stands 10 pixels right of the version
    ideLine->addWidget(lblIDEVersion);
    ideLine->addWidget(lblBuildTarget);
    ideLine->addStretch();

    auto *versions = new QGridLayout;
    versions->setHorizontalSpacing(8);
    versions->addWidget(label(QString(), "IDE Version", this), 0, 0);
    versions->addLayout(ideLine, 0, 1);
    versions->addWidget(label(QString(), "Tavrin BASIC Compiler Version", this), 1, 0);
    versions->addWidget(lblCompilerVersion, 1, 1);
    versions->addWidget(label(QString(), "Tavrin 24 BASIC Compiler Version", this), 2, 0);
    versions->addWidget(lblCompiler24Version, 2, 1);
    versions->setColumnStretch(1, 1);

    auto *thanks = label(QString(), "Acknowedgements", this);
    thanks->setStyleSheet("font-weight: bold;");
    HTMListBox1 = new QListWidget(this);
    HTMListBox1->setObjectName("HTMListBox1");
    HTMListBox1->setFocusPolicy(Qt::NoFocus);
    HTMListBox1->setSelectionMode(QAbstractItemView::NoSelection);
    HTMLabel1 = label("HTMLabel1", QString(), this);
    HTMLabel2 = label("HTMLabel2", QString(), this);
    HTMLabel3 = label("HTMLabel3", QString(), this);
    for (QLabel *l : {HTMLabel1, HTMLabel2, HTMLabel3}) {
        l->setTextFormat(Qt::RichText);
        l->setWordWrap(true);
    }
    HTMLabel3->setStyleSheet("color: #cfe3f5; font-size: 8pt;");

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 18);
    layout->addWidget(title);
    layout->addLayout(versions);
    layout->addSpacing(8);
    layout->addWidget(thanks);
    layout->addWidget(HTMListBox1, 1);
    layout->addWidget(HTMLabel1);
    layout->addWidget(HTMLabel2);
    layout->addSpacing(4);
    layout->addWidget(HTMLabel3);

    // Mouse releases on these two labels are routed through eventFilter to their click handlers.
    Image1->installEventFilter(this);
    HTMLabel3->installEventFilter(this);
    FormCreate();
}

QString AboutBox::GetVersionInfo(const QString &FileName)
{
    const auto version = PEVersionInfo::fileVersionOfFile(FileName);
    // Returns empty when the file has no readable version.
    return version ? PEVersionInfo::versionText(*version) : QString();
}

QString AboutBox::IDEVersion()
{
    // The program file is not a Windows program, so its version is the one it was built as.
    QList<int> parts;
    // Each dot-separated part of the build-time version macro becomes a number; a part that is not
    // a number counts as 0.
    for (const QString &part : QStringLiteral(TAVRIN_IDE_VERSION).split('.'))
        parts << part.toInt();
    // Missing parts are filled with 0 up to four, and parts after the fourth are ignored.
    while (parts.size() < 4)
        parts << 0;
    // The four numbers are packed into two words, high half and low half: "2.1.3" gives 0x00020001
    // and 0x00030000.
    return PEVersionInfo::versionText({std::uint32_t(parts[0]) << 16 | std::uint32_t(parts[1]),
                                       std::uint32_t(parts[2]) << 16 | std::uint32_t(parts[3])});
}

QString AboutBox::SystemInfoHtml(const ComputerFacts &Facts, int DotsPerInch, int Width, int Height)
{
    // Each fact is HTML-escaped so any markup in it shows as text. The screen part reads, for
    // example, "96 dpi (1920 by 1080)".
    return "PC Manufacturer " + Facts.Manufacturer.toHtmlEscaped() + " Model No. " +
           Facts.ProductName.toHtmlEscaped() + "<br>" + "Processor " + Facts.ProcessorName.toHtmlEscaped() +
           "<br>" + " OS Version " + Facts.OSDescription.toHtmlEscaped() + "<br>" + "Screen resolution " +
           QString::number(DotsPerInch) + " dpi (" + QString::number(Width) + " by " + QString::number(Height) +
           ")";
}

void AboutBox::FormCreate()
{
    const QString own = GetVersionInfo(QCoreApplication::applicationFilePath());
    // Prefers the program file's own version resource and falls back to the built-in version when
    // the file has none.
    lblIDEVersion->setText(own.isEmpty() ? IDEVersion() : own);
    const QString compilerPath = IDESettings ? IDESettings->Preferences().CompilerPath : QString();
    // With no settings or an empty compiler path, both compiler labels stay empty. Each label is
    // filled only when its version program exists.
    if (!compilerPath.isEmpty()) {
        const QString app = CompilerInstallation::compilerVersionProgram(compilerPath);
        if (QFileInfo(app).isFile())
            lblCompilerVersion->setText(GetVersionInfo(app));
        const QString app24 = CompilerInstallation::compiler24VersionProgram(compilerPath);
        if (QFileInfo(app24).isFile())
            lblCompiler24Version->setText(GetVersionInfo(app24));
    }
    lblBuildTarget->setText("for " + SystemFacts::buildTarget());

    // Clearing first keeps a repeated call from listing the credits twice.
    HTMListBox1->clear();
    HTMListBox1->addItems(Credits);
    HTMLabel1->setText("The development environment for the <b>Tavrin</b> and <b>Tavrin24</b> BASIC compilers "
                       "for PIC<sup>&reg;</sup> microcontrollers.");
    HTMLabel2->setText("PIC<sup>&reg;</sup> is a registered trademark of Microchip Technology Inc.");

    HTMLabel3->clear();
    // The screen as its maker gives it, in its own pixels, not in those Qt lays out on a scaled desktop.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize pixels = screenPixelSize(screen);
    HTMLabel3->setText(
        SystemInfoHtml(SystemFacts::current(), screenDotsPerInch(screen), pixels.width(), pixels.height()));
}

void AboutBox::Dress()
{
    Image1->setPixmap(backdrop());
    for (int i = 0; i < HTMListBox1->count(); ++i) {
        // The list shows mini-HTML: one label per line keeps the bold names.
        auto *item = HTMListBox1->item(i);
        // The label has no parent yet; setItemWidget hands it to the list.
        auto *text = new QLabel(item->text());
        text->setTextFormat(Qt::RichText);
        // The item's own text is emptied so the plain markup does not show under the label.
        // Because of this, a second Dress would find empty items, which is why fDressed limits it
        // to one run.
        item->setText(QString());
        item->setSizeHint(text->sizeHint());
        HTMListBox1->setItemWidget(item, text);
    }
}

void AboutBox::showEvent(QShowEvent *event)
{
    // The picture and the credits' labels are drawn and measured for the box first shown, not
    // at start-up for a box that may never be.
    if (!fDressed) {
        fDressed = true;
        Dress();
    }
    QDialog::showEvent(event);
    // Centres on the parent, or else on activeOrMainWindow, but never on the box itself.
    const QWidget *owner = parentWidget() ? parentWidget() : activeOrMainWindow();
    if (owner && owner != this)
        move(owner->frameGeometry().center() - rect().center());
}

bool AboutBox::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Image1)
            Image1Click();
        else if (watched == HTMLabel3)
            HTMLabel3Click();
    }
    // Returns the base result, so the release is not consumed here.
    return QDialog::eventFilter(watched, event);
}

void AboutBox::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handler runs before the box hides.
    QDialog::mouseReleaseEvent(event);
    FormClick();
}

void AboutBox::FormClick()
{
    // Hides rather than deletes, so the box and the texts FormCreate made remain for the next
    // show.
    hide();
}

void AboutBox::Image1Click()
{
    hide();
}

void AboutBox::HTMLabel3Click()
{
    hide();
}
