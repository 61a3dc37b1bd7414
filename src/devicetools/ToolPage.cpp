#include "ToolPage.h"

#include "Prompter.h"

namespace ToolPages {

ToolPage *writablePage(ToolPageSource *source)
{
    ToolPage *page = source ? source->ActiveToolPage() : nullptr;
    if (page && page->ReadOnly()) {
        refuseReadOnlyPage();
        return nullptr;
    }
    return page;
}

void refuseReadOnlyPage()
{
    showMessage(QStringLiteral("The page is read-only: nothing was inserted."));
}

}  // namespace ToolPages
