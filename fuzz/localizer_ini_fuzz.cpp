// Any bytes as the grid localizer's INI file: read, each language chosen and a few texts
// translated. Reading a file that exists never fails.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "platform/ui/Localizer.h"

// Writes the input to a temporary file, loads it through a fresh localizer and lets any exception
// stop the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once per process; the process id keeps parallel runs from overwriting each other's
    // file.
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz_localizer_" + std::to_string(::getpid()) + ".ini")).string();
    {
        // The inner block closes the stream, so the bytes are on file before LoadFromFile opens
        // it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    constexpr const char* kTarget = "localizer ini";
    fuzz::never_throwing(kTarget, [&] {
        TcxLocalizer localizer(nullptr);
        localizer.LoadFromFile(path);
        // Goes one past both ends: with 2 languages, i is -1, 0, 1, 2, and only 0 and 1 ask for a
        // name.
        for (int i = -1; i <= localizer.LanguageCount(); ++i) {
            localizer.SetLanguageIndex(i);
            localizer.SetActive(true);
            if (i >= 0 && i < localizer.LanguageCount()) (void)localizer.LanguageName(i);
            (void)localizer.Translate("sdxGridNewItemRowInfoText", "built-in");
            (void)localizer.Translate("", "");
            localizer.SetActive(false);
        }
    });
    std::remove(path.c_str());
    return 0;
}
