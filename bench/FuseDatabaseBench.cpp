// Loading one device from a large 8-bit device list: the list is read once at start-up, each
// device change then searches it and reads the device's records.
#include "fuses/FuseDatabase.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// A list of `count` PIC18 devices, two registers of five fuses of four settings each.
QStringList generatedDeviceList(int count)
{
    QStringList lines{"8BIT DEVICE INFO FILE VERSION 1"};
    for (int d = 1; d <= count; ++d)
        lines << QString("<PA><INDEX><PIC18B%1>").arg(d, 4, 10, QChar('0'));
    for (int d = 1; d <= count; ++d) {
        lines << QString("<PA><DEVICE-REC-%1><PIC18B%2><0><0><0><0><0><1F><Generated PIC18 test device>")
                     .arg(d, 6, 10, QChar('0'))
                     .arg(d, 4, 10, QChar('0'));
        for (int r = 0; r < 2; ++r) {
            lines << QString("<CR><30000%1><CONFIG%1><07><5><Configuration register %1 of a generated device>").arg(r);
            for (int f = 0; f < 5; ++f) {
                lines << QString("<FU><FUSE%1%2><Generated fuse><%3><4>").arg(r).arg(f).arg(3 << (2 * f), 4, 16, QChar('0'));
                for (int s = 0; s < 4; ++s)
                    lines << QString("<SE><S%1><Setting %1><%2>").arg(s).arg(s << (2 * f), 4, 16, QChar('0'));
            }
        }
    }
    return lines;
}

void LoadOneDeviceOfAThousand(benchmark::State &state)
{
    FuseDatabase db;
    db.SetDeviceInfo(generatedDeviceList(1000));
    const QString device = QString("18B%1").arg(int(state.range(0)), 4, 10, QChar('0'));
    for (auto _ : state) {
        const bool loaded = db.LoadNewDevice(device);
        benchmark::DoNotOptimize(loaded);
        if (!loaded || db.FuseCount() != 10) {
            state.SkipWithError("device not loaded");
            break;
        }
    }
    state.counters["lines"] = double(db.DevInfo.size());
}
BENCHMARK(LoadOneDeviceOfAThousand)->Arg(1)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void ReadTheDeviceListOnce(benchmark::State &state)
{
    const QStringList lines = generatedDeviceList(1000);
    for (auto _ : state) {
        FuseDatabase db;
        db.SetDeviceInfo(lines);
        benchmark::DoNotOptimize(db.DevInfo.size());
    }
}
BENCHMARK(ReadTheDeviceListOnce)->Unit(benchmark::kMillisecond);

// As the fuse configurator reads it at start-up: from the installation's file.
void ReadTheDeviceListFile(benchmark::State &state)
{
    QTemporaryDir installation;
    QDir(installation.path()).mkpath("Includes/PPI");
    QFile list(installation.path() + "/Includes/8bit_device.info");
    list.open(QIODevice::WriteOnly);
    list.write(generatedDeviceList(1000).join("\r\n").toLatin1() + "\r\n");
    list.close();
    for (auto _ : state) {
        FuseDatabase db;
        db.setCompilerPath(installation.path());
        db.GetDeviceList("All MPUs");
        benchmark::DoNotOptimize(db.DevInfo.size());
    }
    state.counters["bytes"] = double(list.size());
}
BENCHMARK(ReadTheDeviceListFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
