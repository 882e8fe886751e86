/*
 * Holds the message texts and looks them up by id, and prepares one-word messages so that they are
 * parsed only once.
 */
#include "mossel/messages.h"

#include <cerrno>
#include <utility>

#include "common/platform/system_error.h"

namespace {

constexpr std::pair<int, std::string_view> kStringTable[] = {
    {MSG_WORDS_NEEDED, "Found %lu words. Filter of %lu bytes needed"},
    {MSG_ANALYZING, "Analizing dictionary..."},
    {MSG_FILLING_PROGRESS, "Filling filter... %i%% done\r"},
    {MSG_FOUND, "%s : Found"},
    {MSG_NOT_FOUND, "%s : Not found"},
    {MSG_SKIPPING, "Skipping: %s"},
    {MSG_LOADING_PROGRESS, "Loading words... %i%% done\r"},
    {MSG_WORDS_LOADED, "%i words were loaded"},
    {MSG_LOADING_HASHES, "Loading hashes... %i%% done\r"},
    {MSG_HASHES_LOADED, "%lu distinct hashes were loaded from %lu lines"},
    {MSG_WRITING_PROGRESS, "Writing filter... %i%% done\r"},
};

// Stands for the word while a WordMessage is formatted; no message holds it.
constexpr std::string_view kWordMarker = "\x01word\x01";

}  // namespace

int line_flush_index() {
  // xalloc hands out a new index at each call, so it is called once and every stream shares the
  // result.
  static const int index = std::ios_base::xalloc();
  return index;
}

std::string load_message(int id) {
  for (const auto& [entry_id, text] : kStringTable) {
    if (entry_id == id) return std::string(text);
  }
  throw SystemError(ENOMSG);
}

WordMessage::WordMessage(int id) {
  const std::string text = (boost::format(load_message(id)) % kWordMarker).str();
  // Cuts the formatted text around the marker: "%s : Found" leaves an empty m_before and " :
  // Found" as m_after.
  const std::size_t marker = text.find(kWordMarker);
  m_before = text.substr(0, marker);
  m_after = text.substr(marker + kWordMarker.size());
}
