#pragma once
// The register bit names list: shows the bit names of one register and inserts the one the
// user double-clicks below the cursor line of the active editor page.
#include <QDialog>
#include <QStringList>

class QListWidget;
class ToolPageSource;

class BitNamesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int ItemHeight = 13;

    explicit BitNamesDialog(QWidget *parent = nullptr);

    // Called once after creation by the main window.
    void SetPageSource(ToolPageSource *pages) { fPages = pages; }

    // For the code explorer: loads the register's names and shows the window, or closes it
    // when the register has none.
    void ShowRegister(const QStringList &BitNames, const QString &RegName);

    void LoadBitNames(const QStringList &BitNames, const QString &RegName);
    // The list as high as its items and one more, within the screen (a longer list scrolls).
    void ResizeForm();
    void lbBitNamesDblClick();

    // (names + 1) x item height, at most `available`.
    static int ListHeight(int names, int available);

protected:
    void showEvent(QShowEvent *event) override;

private:
    ToolPageSource *fPages = nullptr;
    QListWidget *lbBitNames;
};
