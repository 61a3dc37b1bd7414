/*
 * Guards text insertion into the active editor page. refusesText checks whether the page is
 * read-only and tells the user if so. writablePage returns the active page only when refusesText
 * found nothing to refuse.
 */
#include "ToolPage.h"

#include "Prompter.h"

namespace ToolPages {

ToolPage *writablePage(ToolPageSource *source, QWidget *owner)
{
    return refusesText(source, owner) ? nullptr : source ? source->ActiveToolPage() : nullptr;
}

bool refusesText(ToolPageSource *source, QWidget *owner)
{
    const ToolPage *page = source ? source->ActiveToolPage() : nullptr;
    if (!page || !page->ReadOnly())
        return false;
    refuseReadOnlyPage(owner);
    return true;
}

void refuseReadOnlyPage(QWidget *owner)
{
    showMessage(QStringLiteral("The page is read-only: nothing was inserted."), owner);
}

}  // namespace ToolPages
