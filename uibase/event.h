#pragma once

#include <cstdint>

namespace rqm {

// Kinds of input record.
enum EventType : int16_t {
  EvNone = 0,
  EvLeftDown = 1,
  EvLeftUp = 2,
  EvRightDown = 3,
  EvRightUp = 4,
  EvKey = 5,
};

// One input record as the sources post it and the dispatcher takes it.
struct Event {
  int16_t type = EvNone;
  // EvKey: the key code. Presses: 1 when the press completes a double click.
  int16_t code = 0;
  uint32_t time = 0;  // clock ticks since the program started
  int16_t x = 0;      // pointer position of mouse events; unused for EvKey
  int16_t y = 0;
  uint16_t shift = 0;  // BIOS shift-flags byte, high byte 0
};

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
