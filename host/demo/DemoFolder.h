#pragma once
// The one folder a demo run writes into: its database, the remittance file and the bank's
// return files. A run starts from an empty folder, so that the database is fresh; it empties
// only a folder that an earlier run made (it carries the demo's mark), never a folder of
// other files.
#include <filesystem>
#include <vector>

namespace host::demo {

// Creates the folder, or empties one made by an earlier demo run, and marks it as the demo's.
// Returns its absolute path. Exception when the path names a file, or a folder that holds
// files and no mark (nothing is removed then), or when the folder cannot be made.
std::filesystem::path prepare_demo_folder(const std::filesystem::path& folder);

// The files of the folder by name, the mark left out.
std::vector<std::filesystem::path> demo_files(const std::filesystem::path& folder);

}  // namespace host::demo
