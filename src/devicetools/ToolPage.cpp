#include "ToolPage.h"

#include "Prompter.h"

namespace ToolPages {

ToolPage *writablePage(ToolPageSource *source, QWidget *owner)
{
    ToolPage *page = source ? source->ActiveToolPage() : nullptr;
    if (page && page->ReadOnly()) {
        refuseReadOnlyPage(owner);
        return nullptr;
    }
    return page;
}

void refuseReadOnlyPage(QWidget *owner)
{
    showMessage(QStringLiteral("The page is read-only: nothing was inserted."), owner);
}

}  // namespace ToolPages
