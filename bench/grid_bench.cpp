// Speed of the table recognition on generated drawn tables.
//   grid_bench [--benchmark_repetitions=N ...]
// Every border is drawn in several strokes up to 0.05 apart, the lines come in
// shuffled order, and the texts lie scattered over the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "jww/JwwGaibu.h"
#include "table/model.h"
#include "table/grid.h"

namespace {

constexpr double kCellWidth = 300;
constexpr double kCellHeight = 80;
constexpr double kJitter = 0.05;  // strokes of one border stay within this of each other

// The table to generate: its cells, how many strokes draw one border of each
// direction, and how many texts lie scattered over it.
struct TTableShape {
    int rows, columns;
    int rowBorderStrokes, columnBorderStrokes;
    int texts;
};

// A store holding a generated table: rows + 1 horizontal and columns + 1
// vertical positions.
class TTableStore {
public:
    explicit TTableStore(const TTableShape& t) {
        std::mt19937 random(20261216);
        std::uniform_real_distribution<double> jitter(0, kJitter);
        const double width = t.columns * kCellWidth, height = t.rows * kCellHeight;
        for (int r = 0; r <= t.rows; ++r)
            for (int k = 0; k < t.rowBorderStrokes; ++k) {
                const double y = r * kCellHeight + jitter(random);
                AddLine(width * k / t.rowBorderStrokes, y, width * (k + 1) / t.rowBorderStrokes, y);
            }
        for (int c = 0; c <= t.columns; ++c)
            for (int k = 0; k < t.columnBorderStrokes; ++k) {
                const double x = c * kCellWidth + jitter(random);
                AddLine(x, height * k / t.columnBorderStrokes, x, height * (k + 1) / t.columnBorderStrokes);
            }
        std::uniform_real_distribution<double> across(0, width), down(0, height);
        for (int k = 0; k < t.texts; ++k)
            AddText(across(random), down(random), k % 2 ? u"ﾌﾛｰﾘﾝｸﾞt=15.0" : u"2,500");
        std::shuffle(jg_.EntLine.begin(), jg_.EntLine.end(), random);
    }

    const TJGdata& Store() const { return jg_; }
    int Entities() const { return jg_.EntLineN + jg_.EntTextN; }

private:
    TJGdata jg_;

    void AddLine(double x1, double y1, double x2, double y2) {
        TJwwEntLine e;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
        jg_.EntLine.push_back(e);
        jg_.EntLineN = static_cast<int>(jg_.EntLine.size());
    }

    void AddText(double x, double y, const Text& s) {
        TJwwEntText e;
        e.x1 = x, e.y1 = y, e.x2 = 1, e.st = s;
        jg_.EntText.push_back(e);
        jg_.EntTextN = static_cast<int>(jg_.EntText.size());
    }
};

void Recognise(benchmark::State& state, const TTableShape& shape) {
    const TTableStore table(shape);
    TQuietProgress progress;
    for (auto _ : state) benchmark::DoNotOptimize(RecogniseGrid(table.Store(), progress));
    state.SetComplexityN(table.Entities());
    state.counters["lines"] = table.Store().EntLineN;
    state.counters["texts"] = table.Store().EntTextN;
    state.counters["positions"] = shape.rows + shape.columns + 2;
}

// rows x 50 cells, every border a stroke per cell, two texts a cell on
// average: up to 2,000 x 50 cells, 202,050 lines, 200,000 texts.
void BM_RecogniseTable(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Recognise(state, {rows, 50, 50, rows, rows * 100});
}
BENCHMARK(BM_RecogniseTable)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// n positions, half of them each way, every border of 20 strokes, 20 n texts:
// up to 10,000 positions, 200,000 lines, 200,000 texts.
void BM_RecognisePositions(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Recognise(state, {n / 2 - 1, n / 2 - 1, 20, 20, n * 20});
}
BENCHMARK(BM_RecognisePositions)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

// The table model (snapped lines, drawn edges, merges, cell texts in reading
// order) of the recognised table of rows x 50 cells.
void BM_TableModel(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const TTableStore table({rows, 50, 50, rows, rows * 100});
    const TTableDrawing drawing = DrawingOf(table.Store());
    for (auto _ : state) benchmark::DoNotOptimize(BuildTableModel(drawing));
    state.SetComplexityN(static_cast<std::int64_t>(drawing.texts.size()));
}
BENCHMARK(BM_TableModel)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
