#pragma once
// The About box: the IDE's and the compiler programs' versions, credits and a description of
// the computer. Its texts are made once, when it is created; a click anywhere hides it.
#include <QDialog>

class QLabel;
class QListWidget;
struct ComputerFacts;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);

    // ": major.minor.release build n" from the program file's version resource; empty when it
    // has none.
    static QString GetVersionInfo(const QString &FileName);
    // The IDE's own version in the same form.
    static QString IDEVersion();
    // The four lines of the system description, in mini-HTML.
    static QString SystemInfoHtml(const ComputerFacts &Facts, int DotsPerInch, int Width, int Height);

    QLabel *Image1 = nullptr;
    QLabel *lblIDEVersion = nullptr;
    QLabel *lblBuildTarget = nullptr;
    QLabel *lblCompilerVersion = nullptr;
    QLabel *lblCompiler24Version = nullptr;
    QListWidget *HTMListBox1 = nullptr;
    QLabel *HTMLabel1 = nullptr;
    QLabel *HTMLabel2 = nullptr;
    QLabel *HTMLabel3 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    // The picture, and the credits as mini-HTML.
    void Dress();
    void FormClick();
    void Image1Click();
    void HTMLabel3Click();

    bool fDressed = false;
};
