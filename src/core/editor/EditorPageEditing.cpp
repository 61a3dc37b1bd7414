// The editing side of the editor page: lines inserted by the tools, block and line comments,
// user folds, the numbered bookmarks and their menu, the page's keys, and what is dropped on
// its source editor.
#include "editor/EditorPage.h"

#include "CodeEditor.h"
#include "editor/ClipListView.h"
#include "editor/EditingRules.h"
#include "editor/EditorPageServices.h"
#include "IDEIcons.h"
#include "EditorLineEdits.h"
#include "Prompter.h"
#include "settings/Settings.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAction>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

bool LineByLineComments() { return IDESettings && IDESettings->MemoPrefs().BlockCommentLineByLine; }

// The lines of the selection, or of the caret when there is none.
EditingRules::LineRange SelectionLines(const CodeEditor &memo)
{
    int startLine = 0, startIndex = 0, endLine = 0, endIndex = 0;
    memo.getSelection(&startLine, &startIndex, &endLine, &endIndex);
    if (startLine < 0) {
        const int caret = memo.ActiveLine();
        return {caret, caret};
    }
    return EditingRules::SelectedLines(startLine, endLine);
}

bool exactlyCtrl(const QKeyEvent *key) { return key->modifiers() == Qt::ControlModifier; }

}  // namespace

void EditorPage::ConnectEditingCommands()
{
    const auto item = [this](const char *name) { return MemoPopUpExt->findChild<QAction *>(QLatin1String(name)); };
    const auto bind = [this, &item](const char *name, const QStringList &icon, void (EditorPage::*handler)()) {
        if (QAction *a = item(name)) {
            if (!icon.isEmpty())
                a->setIcon(ideIcon(icon));
            connect(a, &QAction::triggered, this, handler);
        }
    };
    bind("ToggleBookmark1", {"bookmark-new", "bookmarks"}, &EditorPage::ToggleBookmark);
    bind("LastBookmark1", {}, &EditorPage::LastBookmark);
    bind("NextBookmark1", {}, &EditorPage::NextBookmark);
    bind("ToggleLineComment1", {"format-text-italic"}, &EditorPage::ToggleLineComment);
    if (QAction *find = item("Find1")) {
        find->setIcon(ideIcon({"edit-find"}));
        connect(find, &QAction::triggered, this, [this] { emit FindRequested(QString()); });
    }
    if (QAction *replace = item("Replace1")) {
        replace->setIcon(ideIcon({"edit-find-replace"}));
        connect(replace, &QAction::triggered, this, [this] { emit ReplaceRequested(QString()); });
    }
    // The assembler view's menu carries the page's items too; those of the source hide there.
    AdvMemo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(AdvMemo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { ShowMemoPopup(AdvMemo1, pos); });
    connect(BookmarkMenu, &QMenu::aboutToShow, this, &EditorPage::BookmarkMenuPopup);
    connect(AdvMemo, &CodeEditor::FilesDropped, this, &EditorPage::AdvMemoFileDrop);
    // The page's own Ctrl+Y and Ctrl+Delete delete the caret line; the control's redo and
    // delete-word bindings would act on the same keys.
    for (const int key : {(Qt::CTRL | Qt::Key_Y).toCombined(), (Qt::CTRL | Qt::Key_Delete).toCombined()})
        if (QsciCommand *command = AdvMemo->standardCommands()->boundTo(key)) {
            if (command->key() == key)
                command->setKey(0);
            if (command->alternateKey() == key)
                command->setAlternateKey(0);
        }
}

// ---- Lines -----------------------------------------------------------------------------------

bool EditorPage::InsertLine(int LineNumber, const QString &Text, TLineModifiedState State)
{
    const int at = EditingRules::InsertedLineIndex(LineNumber, AdvMemo->LineCount());
    EditorLineEdits::ReplaceLines(*AdvMemo, at, 0, {Text});
    if (State == lmModified)
        AdvMemo->MarkLineChanged(at);
    return true;
}

void EditorPage::ChangeSelectedLines(QStringList (*Rule)(const QStringList &, bool))
{
    const EditingRules::LineRange range = SelectionLines(*AdvMemo);
    if (range.First == range.Last || AdvMemo->isReadOnly())
        return;
    QStringList lines;
    for (int line = range.First; line <= range.Last; ++line)
        lines << AdvMemo->LineText(line);
    const QStringList changed = Rule(lines, LineByLineComments());
    if (changed == lines)
        return;
    EditorLineEdits::ReplaceLines(*AdvMemo, range.First, range.Last - range.First + 1, changed);
    AdvMemo->setSelection(range.First, 0, range.Last, int(AdvMemo->LineText(range.Last).toUcs4().size()));
    // The comment marks change what folds; the lexer styles the lines again.
    AdvMemo->recolor(int(AdvMemo->positionFromLineIndex(range.First, 0)));
}

void EditorPage::BlockComment() { ChangeSelectedLines(&EditingRules::BlockComment); }

void EditorPage::BlockUncomment() { ChangeSelectedLines(&EditingRules::BlockUncomment); }

void EditorPage::ToggleLineComment()
{
    int startLine = 0, startIndex = 0, endLine = 0, endIndex = 0;
    AdvMemo->getSelection(&startLine, &startIndex, &endLine, &endIndex);
    if ((startLine >= 0 && startLine != endLine) || AdvMemo->isReadOnly())
        return;
    const int line = AdvMemo->ActiveLine();
    const QString text = AdvMemo->LineText(line);
    const QString toggled = EditingRules::ToggleLineComment(text);
    if (toggled == text)
        return;
    if (AdvMemo->LineCount() == 0)
        AdvMemo->insertAt(toggled, 0, 0);
    else
        EditorLineEdits::ReplaceLines(*AdvMemo, line, 1, {toggled});
    AdvMemo->setCursorPosition(line, 0);
}

void EditorPage::AddCodeFolding()
{
    const EditingRules::LineRange range = SelectionLines(*AdvMemo);
    AdvMemo->AddFold(range.First, range.Last);
}

// ---- Bookmarks -------------------------------------------------------------------------------

void EditorPage::DelBookmarkAt(int Line)
{
    // The entry of the bookmark now on the line: its slot's mark moves with the text, so a
    // bookmark deleted after edits above it leaves no entry behind in the menu.
    const int slot = AdvMemo->BookmarkIndex(Line);
    for (qsizetype i = 0; i < fBookmarks.size(); ++i)
        if (slot >= 0 ? fBookmarks[i].Index == slot : fBookmarks[i].LineNo == Line) {
            fBookmarks.removeAt(i);
            return;
        }
}

void EditorPage::DelBookmark()
{
    const int line = AdvMemo->ActiveLine();
    if (!AdvMemo->HasBookmark(line))
        return;
    DelBookmarkAt(line);
    // A line can carry more than one slot's mark after the lines between them were deleted.
    for (int slot = AdvMemo->BookmarkIndex(line); slot >= 0; slot = AdvMemo->BookmarkIndex(line))
        AdvMemo->ClearBookmark(slot);
}

void EditorPage::ClearBookmarkList() { fBookmarks.clear(); }

void EditorPage::ToggleBookmark()
{
    if (AdvMemo->HasBookmark(AdvMemo->ActiveLine()))
        DelBookmark();
    else
        AddBookmark();
}

void EditorPage::LastBookmark()
{
    if (LastBmkIndex < 1)
        return;
    --LastBmkIndex;
    AdvMemo->GotoBookmark(LastBmkIndex);
}

void EditorPage::NextBookmark()
{
    if (LastBmkIndex >= fBookmarks.size() - 1)
        return;
    ++LastBmkIndex;
    AdvMemo->GotoBookmark(LastBmkIndex);
}

void EditorPage::BookmarkMenuPopup()
{
    BookmarkMenu->clear();
    for (const Bookmark &bookmark : std::as_const(fBookmarks)) {
        // The bookmark's number is its access key; the line's own "&" shows as written.
        const QString caption = QString(bookmark.Caption).replace('&', QLatin1String("&&"));
        QAction *item = BookmarkMenu->addAction(QLatin1Char('&') + caption);
        item->setData(bookmark.Index);
        const int number = bookmark.Index;
        connect(item, &QAction::triggered, this, [this, number] {
            LastBmkIndex = number;
            AdvMemo->GotoBookmark(number);
        });
    }
}

// ---- Keys ------------------------------------------------------------------------------------

bool EditorPage::MemoKeyEvent(QEvent *Event)
{
    const QEvent::Type type = Event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(Event);
    const bool ctrl = exactlyCtrl(key);
    const bool deleteLine = ctrl && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Y);
    const bool own = deleteLine || (ctrl && (key->key() == Qt::Key_F || key->key() == Qt::Key_R)) ||
                     key->key() == Qt::Key_F3;
    if (type == QEvent::ShortcutOverride) {
        // The page's own keys reach it before any of the window's shortcuts.
        if (own)
            key->accept();
        return own;
    }
    if (!own) {
        if (key->key() == Qt::Key_Delete) {
            const int line = AdvMemo->ActiveLine();
            if (AdvMemo->HasBookmark(line))
                DelBookmarkAt(line);
        }
        return false;
    }
    // The keys act as they go down, as in every editor, so the order in which Ctrl and the
    // letter come up again does not matter; a key held down acts once.
    if (key->isAutoRepeat())
        return true;
    if (key->key() == Qt::Key_F3)
        emit SearchAgainRequested(AdvMemo);
    else if (deleteLine)
        DeleteCaretLine();
    else if (key->key() == Qt::Key_F)
        emit FindRequested(AdvMemo->selectedText());
    else
        emit ReplaceRequested(AdvMemo->selectedText());
    return true;
}

void EditorPage::DeleteCaretLine()
{
    if (AdvMemo->isReadOnly() || AdvMemo->LineCount() == 0)
        return;
    // The line's bookmark goes with it, rather than passing to the line that takes its place.
    DelBookmark();
    EditorLineEdits::ReplaceLines(*AdvMemo, AdvMemo->ActiveLine(), 1, {});
}

// ---- Drops -----------------------------------------------------------------------------------

bool EditorPage::MemoDragEvent(QEvent *Event)
{
    if (Event->type() != QEvent::DragEnter && Event->type() != QEvent::DragMove && Event->type() != QEvent::Drop)
        return false;
    auto *drop = static_cast<QDropEvent *>(Event);
    auto *list = qobject_cast<ClipListView *>(drop->source());
    if (!list)
        return false;  // the control's own handling: its text, other programs' text and files
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (Event->type() == QEvent::Drop)
        DropCode(ClipListView::BlockText(list->SelectedBlock()), drop->position().toPoint());
    return true;
}

void EditorPage::DropCode(const QString &Code, const QPoint &Pos)
{
    if (Code.isEmpty() || AdvMemo->isReadOnly())
        return;
    const long pos = AdvMemo->SendScintilla(QsciScintilla::SCI_POSITIONFROMPOINT, long(Pos.x()), long(Pos.y()));
    const QByteArray bytes = Code.toUtf8();
    AdvMemo->SendScintilla(QsciScintilla::SCI_INSERTTEXT, static_cast<unsigned long>(pos), bytes.constData());
    AdvMemo->SendScintilla(QsciScintilla::SCI_GOTOPOS, pos + long(bytes.size()));
    AdvMemo->setFocus();
}

void EditorPage::AdvMemoFileDrop(const QStringList &FileNames)
{
    for (const QString &file : FileNames) {
        const QString suffix = QFileInfo(file).suffix();
        if (suffix != QLatin1String("bas") && suffix != QLatin1String("inc"))
            continue;
        // A file that has a page is shown there: two pages saving one file overwrite each other.
        if (EditorPageServices::instance().ShowPageOf(file))
            return;
        // The page's own edits are asked about before another file replaces them.
        if (fSavedState < ssSaved || Modified()) {
            const int answer = askQuestion(QFileInfo(fPageInfo.Filename).fileName() + " has changed, save changes?",
                                           mbYes | mbNo | mbCancel);
            if (answer == mbCancel)
                return;
            if (answer == mbYes) {
                const bool saved = EditorPageServices::instance().SavePage(*this);
                if (!saved)
                    return;
            }
        }
        if (LoadFile(file))
            emit FileReplaced(file);
    }
}
