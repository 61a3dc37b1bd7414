#include "ToolPage.h"

#include "Prompter.h"

namespace ToolPages {

ToolPage *writablePage(ToolPageSource *source)
{
    ToolPage *page = source ? source->ActiveToolPage() : nullptr;
    if (page && page->ReadOnly()) {
        showMessage(QStringLiteral("The page is read-only: nothing was inserted."));
        return nullptr;
    }
    return page;
}

}  // namespace ToolPages
