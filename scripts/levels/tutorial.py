"""(content module: see features.py for the hooks it may define)"""
from .common import *  # noqa: F401,F403
