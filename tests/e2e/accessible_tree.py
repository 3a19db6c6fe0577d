"""Prints the accessible tree of every application on the AT-SPI bus, one
object a line: depth, role, name, separated by tabs."""

import sys

import pyatspi


def walk(node, depth):
    try:
        role = node.getRoleName()
        name = node.name or ""
        children = list(node)
    except Exception:  # an object that went away meanwhile
        return
    print(f"{depth}\t{role}\t{name}")
    for child in children:
        if child is not None:
            walk(child, depth + 1)


for application in pyatspi.Registry.getDesktop(0):
    if application is not None:
        walk(application, 0)
sys.stdout.flush()
