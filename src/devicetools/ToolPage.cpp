#include "ToolPage.h"

#include "Prompter.h"

namespace ToolPages {

TToolPage *writablePage(TToolPageSource *source)
{
    TToolPage *page = source ? source->ActiveToolPage() : nullptr;
    if (page && page->ReadOnly()) {
        showMessage(QStringLiteral("The page is read-only: nothing was inserted."));
        return nullptr;
    }
    return page;
}

}  // namespace ToolPages
