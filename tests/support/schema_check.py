#!/usr/bin/env python3
"""Checks files against the case files' JSON schema.

    schema_check.py SCHEMA FILE...

Prints one line per file: "valid", or "invalid: " and the first reason.
A file is read as Korvan reads one: UTF-8 text (a byte order mark before it
allowed), JSON without NaN or Infinity, without a number a double cannot
hold (1e400, 1e-400) or holds only as a subnormal (1e-310), and without half
a surrogate pair escaped alone, which Python's JSON reader would take.
"""
import json
import math
import re
import sys

from jsonschema import Draft202012Validator


def refuse_constant(name):
    raise ValueError("not JSON: " + name)


def double(text):
    value = float(text)
    mantissa = re.split("[eE]", text)[0]
    if math.isinf(value) or (value == 0 and re.search("[1-9]", mantissa)):
        raise ValueError("not a double: " + text)
    if 0 < abs(value) < sys.float_info.min:
        raise ValueError("below the smallest normal double: " + text)
    return value


def refuse_lone_surrogates(value):
    """Raises where a text or key holds half a surrogate pair, which Korvan refuses."""
    if isinstance(value, str):
        value.encode("utf-8")
    elif isinstance(value, list):
        for item in value:
            refuse_lone_surrogates(item)
    elif isinstance(value, dict):
        for key, item in value.items():
            refuse_lone_surrogates(key)
            refuse_lone_surrogates(item)


def main():
    with open(sys.argv[1], "rb") as f:
        schema = json.load(f)
    Draft202012Validator.check_schema(schema)
    validator = Draft202012Validator(schema)
    for name in sys.argv[2:]:
        with open(name, "rb") as f:
            data = f.read()
        try:
            text = data.decode("utf-8-sig")
            case = json.loads(text, parse_constant=refuse_constant, parse_float=double)
            refuse_lone_surrogates(case)
        except ValueError as e:  # UnicodeDecodeError and JSONDecodeError among them
            print("invalid: %s" % str(e).splitlines()[0])
            continue
        errors = sorted(validator.iter_errors(case), key=lambda e: list(e.absolute_path))
        if errors:
            where = "/".join(str(p) for p in errors[0].absolute_path)
            print("invalid: %s: %s" % (where, errors[0].message.splitlines()[0][:200]))
        else:
            print("valid")


main()
