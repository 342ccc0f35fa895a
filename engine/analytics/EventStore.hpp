#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

// Keeps named events with the time they happened and the run they belong to.
// record() never waits for a disk: a store that writes files does so in
// batches on its own thread.
class EventStore {
 public:
  virtual ~EventStore() = default;
  virtual void record(std::string_view name) = 0;
  // "" while events are being kept; otherwise what keeps them from the store.
  virtual std::string problem() const = 0;
  // The id of this run's events.
  virtual const std::string& session() const = 0;
};

// Events kept in memory for the life of the store (tests, runs without a data directory).
class MemoryEventStore : public EventStore {
 public:
  MemoryEventStore();
  void record(std::string_view name) override { names.emplace_back(name); }
  std::string problem() const override { return ""; }
  const std::string& session() const override { return session_; }
  std::vector<std::string> names;

 private:
  std::string session_;
};

// A fresh run id: 32 hex digits from the system's random source.
std::string newSessionId();

// The SQLite file under the data directory. It never fails: a file that cannot
// be opened is moved aside when it is damaged (and a new one started), and a
// store that still cannot write reports why through problem().
std::unique_ptr<EventStore> openEventStore(const std::string& path);

// Counts read back from a store file for the report: one row per day (local
// time, YYYY-MM-DD) and event name, by day and then name.
struct EventCount {
  std::string day;
  std::string name;
  int64_t count = 0;
};
struct EventReport {
  std::vector<EventCount> perDay;
  int64_t sessions = 0;
};
// False, with the reason in `error`, when the file cannot be read as a store.
bool readEventReport(const std::string& path, EventReport& out, std::string& error);

}  // namespace rf
