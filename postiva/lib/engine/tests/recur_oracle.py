#!/usr/bin/env python3
"""Expands repeating events with python-dateutil's rrule, as the recurrence test's oracle.

Reads a JSON list of cases on standard input (zone, start, duration, frequency, interval,
weekdays, until, count, from, to; times in milliseconds since 1970 UTC) and prints a JSON list
with the occurrence starts of each case. rrule walks the local dates; each is then turned into
an instant as the program does it: the earlier of two in an overlap, one hour later in a gap,
0 when that does not exist either.
"""
import json
import sys
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

from dateutil import rrule

EPOCH = datetime(1970, 1, 1, tzinfo=timezone.utc)
FREQ = {"Daily": rrule.DAILY, "Weekly": rrule.WEEKLY, "Monthly": rrule.MONTHLY, "Yearly": rrule.YEARLY}


def ms(instant):
    delta = instant - EPOCH
    return (delta.days * 86400 + delta.seconds) * 1000 + delta.microseconds // 1000


def instants(zone, naive):
    found = set()
    for fold in (0, 1):
        instant = naive.replace(tzinfo=zone, fold=fold).astimezone(timezone.utc)
        if instant.astimezone(zone).replace(tzinfo=None) == naive:
            found.add(ms(instant))
    return found


def from_local(zone, naive):
    for candidate in (naive, naive + timedelta(hours=1)):
        found = instants(zone, naive=candidate)
        if found:
            return min(found)
    return 0


def expand(case):
    zone = ZoneInfo(case["zone"])
    start = (EPOCH + timedelta(milliseconds=case["start"])).astimezone(zone).replace(tzinfo=None)
    # rrule drops the fraction of a second; every occurrence gets it back.
    fraction = timedelta(microseconds=start.microsecond)
    start = start.replace(microsecond=0)
    length = max(case["duration"], 1)
    interval = case["interval"] or 1
    args = {"dtstart": start, "interval": interval, "wkst": rrule.MO}
    if case["frequency"] == "Weekly":
        days = sorted({d for d in case["weekdays"] if d <= 6}) or [start.weekday()]
        args["byweekday"] = days
    if case["count"] is not None:
        args["count"] = case["count"]
        if case["count"] == 0:
            return []
    out = []
    for local in rrule.rrule(FREQ[case["frequency"]], **args):
        s = from_local(zone, local + fraction)
        if s >= case["to"]:
            break
        if case["until"] is not None and s > case["until"]:
            break
        if s + length > case["from"]:
            out.append(s)
        if len(out) >= 2000:
            break
    return out


def main():
    cases = json.load(sys.stdin)
    json.dump([expand(c) for c in cases], sys.stdout)


if __name__ == "__main__":
    main()
