// The fuzz target's own driver for compilers without libFuzzer: replays every file of the corpus folders,
// then feeds random mutations of them for a bounded time.
//
//   ProfileLoaderFuzz [--seconds N] [--seed N] CORPUS_DIR...
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Defined by the fuzz target this driver is linked with; C linkage keeps the name the same as for
// libFuzzer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Run(const std::string& input) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// Reads regular files directly inside each folder, byte for byte. A folder that cannot be opened
// is reported and skipped.
std::vector<std::string> ReadCorpus(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::string> inputs;
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path(), std::ios::binary);
            inputs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        if (error) std::fprintf(stderr, "cannot read %s: %s\n", folder.c_str(), error.message().c_str());
    }
    // The result must never be empty, because main and Mutate pick inputs by a remainder of its
    // size.
    if (inputs.empty()) inputs.emplace_back("{}");
    return inputs;
}

// One random edit: a byte changed, inserted, removed, a span duplicated, or a splice with another input.
std::string Mutate(std::string input, const std::vector<std::string>& corpus, std::mt19937_64& random) {
    static constexpr char kTokens[] = "{}[]\",:0123456789-.eE truefalsenull\\";
    // Returns a number from 0 to bound - 1, or 0 for a bound of 0, which would otherwise divide by
    // zero.
    auto pick = [&random](std::size_t bound) {
        return bound == 0 ? 0 : static_cast<std::size_t>(random() % bound);
    };
    const int edits = 1 + static_cast<int>(pick(8));
    for (int i = 0; i < edits; ++i) {
        // May equal the length, which is a valid place to insert but not to erase or copy from,
        // hence the checks below.
        const std::size_t at = pick(input.size() + 1);
        switch (pick(6)) {
            case 0:
                if (!input.empty()) input[pick(input.size())] = static_cast<char>(random());
                break;
            case 1:
                // The minus 1 leaves out the literal's terminating zero byte.
                input.insert(at, 1, kTokens[pick(sizeof kTokens - 1)]);
                break;
            case 2:
                if (at < input.size()) input.erase(at, 1 + pick(16));
                break;
            case 3:
                // The substr call makes a copy first, so the string is not inserted into itself.
                // For "abcdef" at 2 with length 2 the result is "abcdcdef".
                if (at < input.size()) input.insert(at, input.substr(at, 1 + pick(64)));
                break;
            case 4: {
                const std::string& other = corpus[pick(corpus.size())];
                // Keeps the start of this input and adds the end of another, possibly an empty end
                // or one taken from the same input.
                input = input.substr(0, at) + other.substr(pick(other.size() + 1));
                break;
            }
            default:
                // Cuts the input off at a random point, as in a file that was only partly written.
                input.resize(at);
                break;
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 20.0;
    std::uint64_t seed = 1;
    std::vector<std::filesystem::path> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::stod(argv[++i]);
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::stoull(argv[++i]);
        } else {
            folders.emplace_back(arg);
        }
    }
    const std::vector<std::string> corpus = ReadCorpus(folders);
    // The unchanged inputs run before the clock starts, so the time limit covers only the
    // mutations.
    for (const std::string& input : corpus)
        Run(input);
    // The same seed and the same corpus order give the same sequence of mutations; the clock only
    // decides how many of them run.
    std::mt19937_64 random(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long long runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        // Each round starts from a corpus input and not from the previous mutation, so edits do
        // not pile up beyond the eight that Mutate can make.
        Run(Mutate(corpus[random() % corpus.size()], corpus, random));
        ++runs;
    }
    // Reached only when no input ended the process, since the target's return value is not looked
    // at.
    std::printf("ProfileLoaderFuzz: %zu corpus inputs, %lld mutations in %.0f s, seed %llu: clean\n",
                corpus.size(), runs, seconds, static_cast<unsigned long long>(seed));
    return 0;
}
