/*
 * Picks the reader for a filter by its name and first bytes, and hides local Bloom filters, local
 * hash sets and served hash sets behind one interface. OpenPasswordFilter makes the choice once.
 * ScreenPassword then works on whichever object came out, asking Contains for the password and, if
 * told to, for its case variants. Faults surface as exceptions, not as an answer of absent. A
 * lookup on a served filter may replace the filter it holds, so its state can differ from one call
 * to the next.
 */
#include "common/filter/password_filter.h"

#include <string>

#include "common/filter/bloom_filter.h"
#include "common/filter/hash_set_filter.h"
#include "common/filter/served_filter_error.h"
#include "common/filter/served_hash_set.h"
#include "common/platform/wipe_memory.h"

namespace {

class BloomPasswordFilter : public PasswordFilter {
 public:
  BloomPasswordFilter(const char* path, std::uint64_t in_memory_limit, bool whole_file) {
    m_filter.Open(path, CBloomFilter::OpenMode::ReadOnly);
    const std::uint64_t length = m_filter.State().length;
    // The limit is inclusive: with 1000, a file of 1000 bytes is loaded and one of 1001 is read on
    // disk, where only `whole_file` has its length compared with the header's.
    if (length <= in_memory_limit) {
      m_filter.Load();
    } else if (whole_file && length != m_filter.Header().Layout().data_offset +
                                           std::uint64_t{m_filter.ByteSize()}) {
      throw bloom_exception(BLOOM_CORRUPTED);
    }
  }
  bool Contains(std::string_view password) override {
    return m_filter.Check(password.data(), static_cast<std::uint32_t>(password.size()));
  }
  Kind FilterKind() const override { return Kind::Bloom; }
  bool ConcurrentLookups() const override { return m_filter.Loaded(); }
  FileState State() const override { return m_filter.State(); }
  std::string_view Caveat() const override { return {}; }

 private:
  CBloomFilter m_filter;
};

class HashSetPasswordFilter : public PasswordFilter {
 public:
  explicit HashSetPasswordFilter(FileDescriptor file) : m_filter(std::move(file)) {}
  bool Contains(std::string_view password) override { return m_filter.Contains(password); }
  Kind FilterKind() const override { return Kind::HashSet; }
  FileState State() const override { return m_filter.State(); }
  std::string_view Caveat() const override {
    return m_filter.Header().PageChecksums() ? std::string_view() : HASH_SET_UNCHECKED_NOTE;
  }

 private:
  HashSetFilter m_filter;
};

// A hash-set filter on a web server. A lookup that finds the filter changed
// on the server opens it anew and asks again, so a long-running program
// follows the server without a restart; one that finds a damaged index part
// or page asks again without the kept description before it fails.
class ServedPasswordFilter : public PasswordFilter {
 public:
  ServedPasswordFilter(std::string url, const ServedFilterOptions& options)
      : m_url(std::move(url)), m_options(options), m_filter(OpenServedHashSet(m_url, m_options)) {}
  bool Contains(std::string_view password) override {
    try {
      // Only one retry is made. A changed filter is reopened with the cache allowed, a damaged one
      // without it. If reopening throws, m_filter still holds the old filter, so the next lookup
      // starts over from there.
      return m_filter->Contains(password);
    } catch (const ServedFilterChanged&) {
      m_filter = OpenServedHashSet(m_url, m_options);
    } catch (const bloom_exception&) {
      m_filter = OpenServedHashSet(m_url, m_options, false);
    }
    try {
      return m_filter->Contains(password);
    } catch (const bloom_exception& error) {
      // Damage that outlasts a fresh opening is reported with the URL. A second
      // ServedFilterChanged is no bloom_exception and reaches the caller as it is.
      throw ServedFilterError(m_url, error.what());
    }
  }
  Kind FilterKind() const override { return Kind::HashSet; }
  FileState State() const override { return m_filter->State(); }
  std::string_view Caveat() const override {
    return IsPlainHttpUrl(m_url) ? PLAIN_HTTP_NOTE : std::string_view();
  }

 private:
  // m_url and m_options must stay declared before m_filter, whose initialiser reads both.
  std::string m_url;
  ServedFilterOptions m_options;
  std::unique_ptr<HashSetFilter> m_filter;
};

// Only ASCII letters change, whatever the locale, so the bytes of multi-byte UTF-8 characters and
// the text's length stay as they were.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A copy of a password, wiped however the scope ends.
struct WipedCopy {
  std::string text;
  ~WipedCopy() { WipeMemory(text.data(), text.size()); }
};

}  // namespace

PasswordFilter::Kind KindOfFilterFile(const FileDescriptor& file) {
  if (file.Kind() != FileKind::Regular) return PasswordFilter::Kind::Bloom;
  std::uint8_t start[7] = {};
  // A file shorter than the signature gives a smaller count, which is passed on with the bytes.
  const std::size_t read = file.ReadAt(start, sizeof start, 0);
  return IsHashSetSignature(start, read) ? PasswordFilter::Kind::HashSet
                                         : PasswordFilter::Kind::Bloom;
}

std::unique_ptr<PasswordFilter> OpenPasswordFilter(const char* path, std::uint64_t in_memory_limit,
                                                   bool whole_file,
                                                   const ServedFilterOptions& served) {
  // URLs are sorted out first, since they would otherwise be opened as local paths.
  if (IsFilterUrl(path)) return std::make_unique<ServedPasswordFilter>(path, served);
  FileDescriptor file = FileDescriptor::OpenExisting(path, FileDescriptor::Access::ReadOnly);
  if (KindOfFilterFile(file) == PasswordFilter::Kind::HashSet)
    return std::make_unique<HashSetPasswordFilter>(std::move(file));
  file.Close();
  return std::make_unique<BloomPasswordFilter>(path, in_memory_limit, whole_file);
}

ScreeningVerdict ScreenPassword(PasswordFilter& filter, std::string_view password, bool paranoid) {
  if (filter.Contains(password)) return ScreeningVerdict::Found;
  if (!paranoid) return ScreeningVerdict::Absent;
  WipedCopy copy{std::string(password)};
  // The variants are made in place at the same length, so the string never reallocates and the one
  // wipe covers them.
  std::string& variant = copy.text;
  for (char& c : variant) c = Lower(c);
  if (filter.Contains(variant)) return ScreeningVerdict::Variant;
  for (char& c : variant) c = Upper(c);
  if (filter.Contains(variant)) return ScreeningVerdict::Variant;
  // Builds on the upper-case form left above: "paSSword" became "PASSWORD" and now "Password".
  // Starting at 1 also leaves an empty password alone.
  for (std::size_t i = 1; i < variant.size(); ++i) variant[i] = Lower(variant[i]);
  if (filter.Contains(variant)) return ScreeningVerdict::Variant;
  return ScreeningVerdict::Absent;
}
