#!/usr/bin/env python3
"""Checks files against the case files' JSON schema.

    schema_check.py SCHEMA FILE...

Prints one line per file: "valid", or "invalid: " and the first reason.
A file is read as Korvan reads one: UTF-8 text (a byte order mark before it
allowed), JSON without NaN or Infinity and without a number a double cannot
hold (1e400, 1e-400), which Python's JSON reader would take.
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
    return value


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
