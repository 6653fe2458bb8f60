#pragma once
// Base of every record sent on the event bus. It is polymorphic so that the bus
// can hand a record around as "some record" and handlers can check that what
// they receive really is their class.

class EventRecord {
 public:
  virtual ~EventRecord() = default;

 protected:
  EventRecord() = default;
  EventRecord(const EventRecord&) = default;
  EventRecord& operator=(const EventRecord&) = default;
};
