// The names in host folders, each folder listed once a run: a DOS name that no entry has in
// exactly its spelling is looked for among all of them, and a program resolves the same folders
// again and again. The run's own creates, renames and deletes in a folder make it listed anew.
// The folders found are kept too: a program makes and removes no folder. So are the answers of
// single lookups in a folder not listed, dropped with its listing.
#include <dirent.h>

#include <map>
#include <set>

#include "dos.h"

namespace host::dos {
namespace {

std::map<std::string, std::vector<std::string>>& Listings() {
    static std::map<std::string, std::vector<std::string>> listings;
    return listings;
}

// Folder, then name: whether an entry of exactly that name was there.
std::map<std::string, std::map<std::string, bool>>& LookedUp() {
    static std::map<std::string, std::map<std::string, bool>> looked_up;
    return looked_up;
}

std::set<std::string>& KnownFolders() {
    static std::set<std::string> folders;
    return folders;
}

}  // namespace

bool IsKnownFolder(const std::string& host_path) { return KnownFolders().count(host_path) != 0; }

void NoteKnownFolder(const std::string& host_path) { KnownFolders().insert(host_path); }

const std::vector<std::string>* FolderListing(const std::string& host_dir) {
    auto& listings = Listings();
    if (auto found = listings.find(host_dir); found != listings.end()) return &found->second;
    DIR* dir = opendir(host_dir.c_str());
    if (!dir) return nullptr;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
    closedir(dir);
    return &(listings[host_dir] = std::move(names));
}

bool FolderListingHolds(const std::string& host_dir, const std::string& name, bool& holds) {
    auto& listings = Listings();
    auto found = listings.find(host_dir);
    if (found == listings.end()) {
        auto folder = LookedUp().find(host_dir);
        if (folder == LookedUp().end()) return false;
        auto answer = folder->second.find(name);
        if (answer == folder->second.end()) return false;
        holds = answer->second;
        return true;
    }
    holds = false;
    for (const auto& entry : found->second)
        if (entry == name) holds = true;
    return true;
}

void NoteLookedUpEntry(const std::string& host_dir, const std::string& name, bool there) {
    LookedUp()[host_dir][name] = there;
}

void ForgetFolderListing(const std::string& host_dir) {
    Listings().erase(host_dir);
    LookedUp().erase(host_dir);
}

void ForgetFolderListings() {
    Listings().clear();
    LookedUp().clear();
    KnownFolders().clear();
}

}  // namespace host::dos
