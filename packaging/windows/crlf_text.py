#!/usr/bin/env python3
"""Copies a text file with Windows line ends (CR LF), so that Notepad of every Windows version
shows its lines: crlf_text.py IN OUT"""
import sys

data = open(sys.argv[1], "rb").read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
open(sys.argv[2], "wb").write(data)
