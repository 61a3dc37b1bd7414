#pragma once
// The main program of a benchmark that times widgets (pages, editors, panes): the benchmarks run
// inside a widget application on the offscreen platform, unless another platform is asked for.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <functional>

// `setUp` runs once the application exists, `tearDown` after the benchmarks while it still does.
inline int runWidgetBenchmarks(int argc, char **argv, const std::function<void()> &setUp = {},
                               const std::function<void()> &tearDown = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (tearDown)
        tearDown();
    return 0;
}
