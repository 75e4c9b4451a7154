#pragma once

#include <cstdint>

#include "uibase/event.h"

namespace rqm {

// Input fills the queue from the keyboard and mouse handlers; the event loop
// empties it. When full, a new event overwrites the oldest one.
class EventQueue {
 public:
  // A capacity below 1 becomes 1. Without memory for the buffer the queue
  // has capacity 0 and drops every event.
  explicit EventQueue(int16_t capacity);
  EventQueue(const EventQueue&) = delete;
  EventQueue& operator=(const EventQueue&) = delete;
  ~EventQueue();

  void postEvent(const Event& e);
  // Copies the oldest event into out and returns its type, removing it only
  // when remove is true; an empty queue sets out.type to EvNone and returns 0.
  int16_t getEvent(Event& out, bool remove);
  void flushEvents();
  int16_t eventCount() const { return count_; }
  int16_t capacity() const { return capacity_; }
  // The event most recently taken by getEvent (type EvNone before any).
  const Event& lastEvent() const { return lastEvent_; }

 private:
  Event* buffer_;
  int16_t capacity_;
  int16_t write_ = 0;
  int16_t read_ = 0;
  int16_t count_ = 0;
  Event lastEvent_;
};

}  // namespace rqm
