#pragma once
// What every bench shares: its main, and the size it runs at. Each bench also runs once as a
// test at a small size (BREVANT_BENCH_SMALL set, see bench/CMakeLists.txt), so that a bench that
// breaks is seen: a case that reports an error fails the run, unless it only said why it
// measured nothing (bench::skip, as where Debian's chromium is missing).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace bench {

inline bool small() {
    static const bool is = std::getenv("BREVANT_BENCH_SMALL") != nullptr;
    return is;
}

// `full`, or `few` in the small run.
inline int size(int full, int few) { return small() ? few : full; }

inline const std::string& skipped_prefix() {
    static const std::string prefix = "skipped: ";
    return prefix;
}

// The case measures nothing, for a reason that is not a fault (a program it drives is missing).
inline void skip(benchmark::State& state, const std::string& why) { state.SkipWithError((skipped_prefix() + why).c_str()); }

// The report the library builds for --benchmark_format (console, json or csv), counting the
// cases that failed on its way.
class Reporter : public benchmark::BenchmarkReporter {
public:
    Reporter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred && run.error_message.rfind(skipped_prefix(), 0) != 0) ++failed;
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }
    int failed = 0;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
};

inline int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Reporter reporter;
    const size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return ran == 0 || reporter.failed > 0 ? 1 : 0;
}

}  // namespace bench

#define BREVANT_BENCH_MAIN() \
    int main(int argc, char** argv) { return bench::main(argc, argv); }
