#pragma once
// The output list of the bottom dock: the build road's lines in mini-HTML (FONT colours and
// bold) and the compiler's messages as written; a double-click on a message opens its line.
#include "build/CompileResult.h"

#include <QWidget>

#include <memory>

class IBuildHost;
class MessageLineGauge;
class QListWidget;
class QListWidgetItem;

constexpr int hcOutputList = 42;  // help context of the output list

class MessagesPane : public QWidget {
    Q_OBJECT
public:
    explicit MessagesPane(QWidget *parent = nullptr);
    ~MessagesPane() override;

    // The host a double-click jumps into; without one a double-click does nothing.
    void setHost(IBuildHost *host) { fHost = host; }

    void Clear();
    void AddLine(const QString &markup);
    void AddLines(const TMessageLines &lines);
    void SetLines(const TMessageLines &lines);  // replaces the entries
    // Scrolls the last entry into view from the lines' start, where a tool's lines and outcome arrive.
    void ShowLast();

    // The entries as stored, in order.
    TMessageLines Lines() const;
    QStringList Texts() const;

    QListWidget *lbMessages = nullptr;

signals:
    void helpRequested(int context);

public slots:
    void lbMessagesDblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void append(const MessageLine &line);
    void measure(const MessageLine &line);

    IBuildHost *fHost = nullptr;
    std::unique_ptr<MessageLineGauge> fGauge;
    int fWidest = 0;  // the widest entry as drawn, in pixels: the list's scroll range
};

extern MessagesPane *fmMessages;
