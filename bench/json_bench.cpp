// Reading a "Languages"-shaped document (one object per language, each from
// sentence key to sentence) with LWJson::Parse and, on the same document,
// with nlohmann-json as the reference. LWJson reads the UTF-16 form that the
// localisation loader hands it; nlohmann reads the UTF-8 bytes. Throughput is
// counted in UTF-8 bytes of the document for both.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Scripts/Other/LightWeightJsonParser/LWJson.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonObject.h"

using LightWeightJsonParser::LWJson;

namespace {

// CheckSample looks up "German" by name, so that entry must stay. The names must also be distinct,
// since each becomes a key of the top-level object.
const char* const kLanguages[] = {
    "Afrikaans", "Arabic",     "Basque",    "Belarusian", "Bulgarian",  "Catalan",  "Chinese",   "Czech",
    "Danish",    "Dutch",      "English",   "Estonian",   "Faroese",    "Finnish",  "French",    "German",
    "Greek",     "Hebrew",     "Hungarian", "Icelandic",  "Indonesian", "Italian",  "Japanese",  "Korean",
    "Latvian",   "Lithuanian", "Norwegian", "Polish",     "Portuguese", "Romanian", "Russian",   "SerboCroatian",
    "Slovak",    "Slovenian",  "Spanish",   "Swedish",    "Thai",       "Turkish",  "Ukrainian", "Vietnamese",
};

// Sentence fragments in several scripts, with the escapes real sentences hold.
const char* const kFragments[] = {
    "Level {0} completed!",
    "Tap to continue",
    "No internet connection.\\nPlease try again later.",
    "Gut gemacht! Weiter so \xC3\xA4\xC3\xB6\xC3\xBC",
    "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB4\xD0\xBE\xD0\xBB\xD0\xB6\xD0\xB8\xD1\x82\xD1\x8C",
    "\xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB\xE3\x82\xAF\xE3\x83\xAA\xE3\x82\xA2",
    "\xE7\xBB\xA7\xE7\xBB\xAD\xE6\xB8\xB8\xE6\x88\x8F",
    "Say \\\"yes\\\" to restart",
    "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xAE \xCE\xB4\xCE\xBF\xCF\x85\xCE\xBB\xCE\xB5\xCE\xB9\xCE\xAC",
    "Watch a video to get the power-up for free",
};

// Writes each separator before an entry rather than after it, so no comma trails the last one. The
// fragment index is shifted by the language, so neighbouring languages start on different texts:
// language 3, sentence 9 takes fragment 12 % 10 = 2. Fragments are pasted in unchanged, so they
// must already be escaped for JSON.
std::string Document(int sentencesPerLanguage) {
    std::string out = "{\n";
    for (std::size_t l = 0; l < std::size(kLanguages); ++l) {
        out += l == 0 ? "" : ",\n";
        out += "  \"";
        out += kLanguages[l];
        out += "\": {\n";
        for (int s = 0; s < sentencesPerLanguage; ++s) {
            out += s == 0 ? "" : ",\n";
            out += "    \"Sentence_" + std::to_string(s) + "\": \"";
            out += kFragments[(l + static_cast<std::size_t>(s)) % std::size(kFragments)];
            out += "\"";
        }
        out += "\n  }";
    }
    return out + "\n}\n";
}

// Sentences per language for a document of at least the given UTF-8 size.
int SentencesFor(std::size_t bytes) {
    // Doubles high until the document is large enough, then searches between the bounds.
    // Throughout, every count below low is known to be too small. If 100 sentences were needed,
    // high would stop at 128 with low at 65. This relies on the size growing with the count, and
    // each probe builds a whole document.
    int low = 1;
    int high = 1;
    while (Document(high).size() < bytes) {
        low = high + 1;
        high *= 2;
    }
    while (low < high) {
        const int middle = (low + high) / 2;
        if (Document(middle).size() < bytes) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

// Expects well-formed UTF-8: continuation bytes are neither checked nor tested against the end of
// the string. Reserving one unit per byte is enough, since UTF-16 never needs more units than
// UTF-8 needs bytes.
std::u16string ToUtf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        int extra = 0;
        // The lead byte's high bits tell how many continuation bytes follow, and each of those
        // adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else {
            cp = c & 0x07;
            extra = 3;
        }
        for (int k = 1; k <= extra; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        i += static_cast<std::size_t>(extra) + 1;
        // Code points beyond 16 bits become a surrogate pair: 0x1F600 leaves 0xF600 after the
        // subtraction, which splits into D83D and DE00.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

// One document in both encodings, so the two readers work on the same text. The size of utf8 is
// also the byte count from which both throughputs are computed.
struct Sample {
    std::string name;
    std::string utf8;
    std::u16string utf16;
    int sentences;
};

// Builds and converts everything up front, so neither step falls inside a timed loop. The names
// "100KB" and "1MB" are looked up again at the end of main and must match there.
std::vector<Sample> Samples() {
    std::vector<Sample> samples;
    const auto add = [&](std::string name, int sentences) {
        std::string utf8 = Document(sentences);
        std::u16string utf16 = ToUtf16(utf8);
        samples.push_back({std::move(name), std::move(utf8), std::move(utf16), sentences});
    };
    // 40 languages with 60 sentences each.
    add("40x60", 60);
    add("100KB", SentencesFor(100 * 1024));
    add("1MB", SentencesFor(1024 * 1024));
    return samples;
}

// Both readers must see the same tree shape before their times mean anything.
void CheckSample(const Sample& sample) {
    const auto root = LWJson::Parse(sample.utf16);
    const auto& languages = root->AsObject();
    const nlohmann::json reference = nlohmann::json::parse(sample.utf8);
    // Compares the number of languages and the sentence count of one language, not the texts.
    // Nothing in main catches the exception, so a mismatch ends the program before any benchmark
    // runs.
    if (languages.Count() != reference.size() ||
        languages[u"German"]->AsObject().Count() != static_cast<std::size_t>(sample.sentences) ||
        reference["German"].size() != static_cast<std::size_t>(sample.sentences)) {
        throw std::runtime_error("the two readers disagree on " + sample.name);
    }
}

// Zero stands for "not measured"; main leaves such a sample out of the summary.
struct Throughput {
    double lwjson = 0;
    double nlohmann = 0;
};

// Prints the usual table, and keeps each run's bytes per second for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // The library derives this counter from SetBytesProcessed; a run without it is still
            // printed but adds nothing to the summary.
            const auto counter = run.counters.find("bytes_per_second");
            if (counter == run.counters.end()) {
                continue;
            }
            const std::string name = run.benchmark_name();
            // Splits a name such as "LWJson/100KB" at the first slash into reader and sample, so
            // the registered names must keep this form. A later run of the same name overwrites
            // the earlier figure.
            const std::size_t slash = name.find('/');
            const std::string reader = name.substr(0, slash);
            const std::string sample = name.substr(slash + 1);
            (reader == "LWJson" ? results[sample].lwjson : results[sample].nlohmann) = counter->second.value;
        }
        // Without this call to the base class the usual table would not be printed.
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, Throughput> results;
};

} // namespace

int main(int argc, char** argv) {
    // The registered lambdas hold references to these elements and run only later, so the vector
    // must neither change nor go away before the benchmarks finish.
    const std::vector<Sample> samples = Samples();
    for (const Sample& sample : samples) {
        CheckSample(sample);
        benchmark::RegisterBenchmark(("LWJson/" + sample.name).c_str(), [&sample](benchmark::State& state) {
            for (auto _ : state) {
                // Keeps the optimiser from discarding a parse whose result is otherwise unused.
                benchmark::DoNotOptimize(LWJson::Parse(sample.utf16));
            }
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.utf8.size()));
        })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("nlohmann/" + sample.name).c_str(), [&sample](benchmark::State& state) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(nlohmann::json::parse(sample.utf8));
            }
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.utf8.size()));
        })->Unit(benchmark::kMicrosecond);
    }

    // Takes the library's own flags out of argv; whatever remains counts as unrecognised and ends
    // the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-8s %12s %10s %14s %16s %18s\n", "document", "UTF-8 bytes", "sentences", "LWJson MB/s",
                "nlohmann MB/s", "LWJson/nlohmann");
    for (const Sample& sample : samples) {
        const auto found = reporter.results.find(sample.name);
        // A benchmark filter on the command line can leave one or both readers without a figure,
        // and a zero for nlohmann would spoil the ratio.
        if (found == reporter.results.end() || found->second.lwjson == 0 || found->second.nlohmann == 0) {
            continue;
        }
        const Throughput& t = found->second;
        // MB here means 1,000,000 bytes, while the samples are sized in units of 1024. A ratio
        // above 1 means that LWJson was faster.
        std::printf("%-8s %12zu %10d %14.1f %16.1f %18.2f\n", sample.name.c_str(), sample.utf8.size(), sample.sentences,
                    t.lwjson / 1e6, t.nlohmann / 1e6, t.lwjson / t.nlohmann);
    }
    const auto small = reporter.results.find("100KB");
    const auto large = reporter.results.find("1MB");
    // Needs both sizes, and a nonzero rate for the smaller one because it is the divisor.
    if (small != reporter.results.end() && large != reporter.results.end() && small->second.lwjson > 0) {
        // Equal throughput at both sizes means cost grows linearly with size.
        std::printf("LWJson throughput 1MB / 100KB: %.2f (1.00 = linear)\n",
                    large->second.lwjson / small->second.lwjson);
    }
    return 0;
}
