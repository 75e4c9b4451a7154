#include "uibase/event_queue.h"

#include <algorithm>
#include <new>

namespace rqm {

// Handlers and the main program share one thread on this platform, so the
// copy-in and copy-out need no interrupt masking to stay whole.

EventQueue::EventQueue(int16_t capacity)
    : buffer_(new (std::nothrow) Event[std::max<int16_t>(capacity, 1)]),
      capacity_(buffer_ != nullptr ? std::max<int16_t>(capacity, 1) : int16_t{0}) {}

EventQueue::~EventQueue() {
  delete[] buffer_;
}

void EventQueue::postEvent(const Event& e) {
  if (capacity_ == 0) return;  // the buffer could not be allocated
  buffer_[write_] = e;
  write_ = static_cast<int16_t>((write_ + 1) % capacity_);
  if (count_ == capacity_) {
    read_ = static_cast<int16_t>((read_ + 1) % capacity_);
  } else {
    ++count_;
  }
}

int16_t EventQueue::getEvent(Event& out, bool remove) {
  if (count_ <= 0) {
    out.type = EvNone;
    return 0;
  }
  out = buffer_[read_];
  if (remove) {
    read_ = static_cast<int16_t>((read_ + 1) % capacity_);
    --count_;
  }
  lastEvent_ = out;
  return out.type;
}

void EventQueue::flushEvents() {
  Event e;
  while (count_ > 0)
    getEvent(e, true);
}

}  // namespace rqm
