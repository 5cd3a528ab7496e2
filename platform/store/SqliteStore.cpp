// Placeholder so the tree links while the SQLite store is being written.
#include "platform/store/SqliteStore.h"

namespace platform {
struct SqliteStore::Impl { MemoryStore memory; };
SqliteStore::SqliteStore(std::string path) : path_(std::move(path)), impl_(std::make_unique<Impl>()) {}
SqliteStore::~SqliteStore() = default;
int64_t SqliteStore::getInt(std::string_view k) const { return impl_->memory.getInt(k); }
std::string SqliteStore::getString(std::string_view k) const { return impl_->memory.getString(k); }
bool SqliteStore::hasKey(std::string_view k) const { return impl_->memory.hasKey(k); }
void SqliteStore::setInt(std::string_view k, int64_t v) { impl_->memory.setInt(k, v); }
void SqliteStore::setString(std::string_view k, std::string_view v) { impl_->memory.setString(k, v); }
void SqliteStore::deleteKey(std::string_view k) { impl_->memory.deleteKey(k); }
bool SqliteStore::flush() { return false; }
std::string SqliteStore::defaultPath() { return "progress.db"; }
} // namespace platform
