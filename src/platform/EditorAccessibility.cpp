#include "EditorAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace {

// The editors given the plain description, so that it can be withdrawn.
QList<QPointer<QWidget>> &plainEditors()
{
    static QList<QPointer<QWidget>> editors;
    return editors;
}

QAccessibleInterface *editorInterface(const QString &, QObject *object)
{
    if (QAccessible::isActive() || !object || !object->inherits("QsciScintillaBase"))
        return nullptr;  // QScintilla's own, or Qt's
    auto *editor = static_cast<QWidget *>(object);
    plainEditors().append(editor);
    return new QAccessibleWidget(editor, QAccessible::EditableText);
}

// When assistive technology starts listening, the plain descriptions go, so that the next
// question about an editor gets QScintilla's.
class Activation : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        const QList<QPointer<QWidget>> editors = std::exchange(plainEditors(), {});
        for (QWidget *editor : editors)
            if (editor)
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(editor)));
    }
};

}  // namespace

void installEditorAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Asked before QScintilla's factory, which the first editor has installed.
    QAccessible::installFactory(editorInterface);
    static Activation activation;
    QAccessible::installActivationObserver(&activation);
}
