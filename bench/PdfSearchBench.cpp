// Searching a 400-page manual with 12,000 hits, beside the cost of reading every page's text,
// which any search pays: the search's own work (matching, hit lines, filling the list a few
// pages a turn) should stay a small share above it.
#include "pages/PdfTextSearch.h"
#include "support/WidgetBenchmarks.h"
#include "LongManual.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>

namespace {

constexpr int Pages = 400;
constexpr int LinesPerPage = 30;

QPdfDocument &manual()
{
    static QTemporaryDir dir;
    static QPdfDocument document;
    if (document.pageCount() == 0) {
        const QString path = dir.path() + "/long.pdf";
        writeLongManual(path, Pages, LinesPerPage);
        document.load(path);
    }
    return document;
}

void BM_SearchWholeManual(benchmark::State &state)
{
    PdfTextSearch search;
    search.SetDocument(&manual());  // each Search reads it afresh
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(&search, &PdfTextSearch::Finished, &loop, &QEventLoop::quit);
        search.Search("register");
        loop.exec();
        benchmark::DoNotOptimize(search.rowCount());
    }
    state.counters["hits"] = search.rowCount();
}
BENCHMARK(BM_SearchWholeManual)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadEveryPagesText(benchmark::State &state)
{
    QPdfDocument &document = manual();
    for (auto _ : state)
        for (int page = 0; page < document.pageCount(); ++page)
            benchmark::DoNotOptimize(document.getAllText(page).text());
    state.counters["pages"] = document.pageCount();
}
BENCHMARK(BM_ReadEveryPagesText)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char **argv) { return runWidgetBenchmarks(argc, argv); }
