// The cost of reading a header block, for the shapes that once cost the
// square or the cube of their size: it should grow in step with the block.

#include "window/InternetHeaders.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace routerip {
namespace {

std::string Block(const std::function<std::string(int)>& line, int count, std::string block = "HTTP/1.0 200 OK\r\n")
{
    for (int i = 0; i < count; ++i)
        block += line(i);
    return block;
}

void Parse(benchmark::State& state, const std::string& block)
{
    for (auto _ : state) {
        auto headers = std::make_shared<InternetHeaders>();
        headers->Constructor();
        headers->ParseHeaders(block);
        benchmark::DoNotOptimize(headers);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
    state.counters["lines"] = static_cast<double>(state.range(0));
    state.counters["per_line"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void RepeatedNames(benchmark::State& state)
{
    Parse(state, Block([](int) { return "Set-Cookie: a=1\r\n"; }, static_cast<int>(state.range(0))));
}

void DistinctNames(benchmark::State& state)
{
    Parse(state, Block([](int i) { return "X-Name-" + std::to_string(i) + ": v\r\n"; },
                       static_cast<int>(state.range(0))));
}

void ContinuationLines(benchmark::State& state)
{
    Parse(state, Block([](int) { return " more\r\n"; }, static_cast<int>(state.range(0)),
                       "HTTP/1.0 200 OK\r\nX-Long: start\r\n"));
}

// Opened by a bare CR, every line then ending in CR LF: each LF is looked at
// after its CR.
void BareCRThenCRLFLines(benchmark::State& state)
{
    Parse(state, Block([](int i) { return "X-Name-" + std::to_string(i) + ": v\r\n"; },
                       static_cast<int>(state.range(0)), "HTTP/1.0 200 OK\r"));
}

BENCHMARK(RepeatedNames)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(DistinctNames)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(ContinuationLines)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BareCRThenCRLFLines)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace routerip
